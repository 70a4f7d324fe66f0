#pragma once
#include "app/Options.h"

// Runs the program as the options say; returns the process exit code
// (0 success, 2 content errors, 1 any other failure).
int RunProgram(const Options& options);
