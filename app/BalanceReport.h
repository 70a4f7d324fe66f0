#pragma once
// game balance: plays every shipped level headless with every bot strategy
// (three seeds for the random one), each run in a process of its own, a few
// at a time, and prints one row per run: level, strategy, result, power at
// the end, time, coins (or the same as JSON).
#include <string>
#include <vector>

#include "app/Options.h"

struct BalanceRun {
  int level = 1;
  std::string strategy;  // "best", "worst", "idle" or "random:SEED"
  std::string result;    // "won", "lost" or "unfinished"
  float power = 0;
  float seconds = 0;
  float coins = 0;
  std::string problem;   // why the run gave no result, if it did not
};

// The runs, in level then strategy order; `levels` is how many levels ship.
std::vector<BalanceRun> PlayBalanceRuns(const Options& o, int levels);
int RunBalance(const Options& o);
