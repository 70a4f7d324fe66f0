#pragma once
// What every run of the program does before its first scene loads: the
// content folder, and the layer names content files refer to. The benchmarks
// that play the shipped game call it too, so that they play it as the
// program does (without the layer names, layers keep their default names and
// every layer collides, and the levels play differently).
#include <string>

// `assetsDir` empty: the program's default content folder.
void PrepareProgram(const std::string& assetsDir);
