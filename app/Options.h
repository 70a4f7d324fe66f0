#pragma once
// The game program's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Options {
  bool check = false;       // game check: validate every content file
  bool balance = false;     // game balance: every level with every bot strategy
  bool json = false;        // balance: JSON rather than a table
  std::string buildRoad;    // game build-road ROAD --out TEMPLATE: the road data file to build
  std::string buildRoadOut;
  bool bakeNav = false;     // game bake-nav [--level N]: write the levels' baked navigation files
  bool headless = false;
  long long frames = -1;    // -1: until the game quits (a window) or a bot's default
  std::string bot;
  int level = -1;
  std::string scene;        // a scene file to load instead of build index 0
  std::string dataDir;
  std::string screenshot;
  std::vector<long long> screenshotAt;  // frames (from 1) to picture; empty: the last one
  std::string record;       // write the run's input here (JSON)
  std::string replay;       // play this recorded input back
  long long seed = -1;      // -1: not given (a recording picks one)
  std::string assetsDir;
  int width = 540;          // window size (--size WxH)
  int height = 960;
  bool help = false;
  bool verbose = false;     // debug lines on standard error too
};

// The picture of frame `frame` for --screenshot-at: "shots/run.png" → "shots/run-120.png".
std::string ScreenshotFileForFrame(const std::string& screenshot, long long frame);

// Parses argv; on a bad argument returns nothing and sets `error` to what and where.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();
