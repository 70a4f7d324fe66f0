// The game program: plays in a window, runs headless (a summary is printed),
// or checks every content file.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Program.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = ParseOptions(args, error);
  if (!options) {
    std::cerr << "game: " << error << "\n" << UsageText();
    return 64;
  }
  if (options->help) {
    std::cout << UsageText();
    return 0;
  }
  return RunProgram(*options);
}
