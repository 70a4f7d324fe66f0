// The command line: the input is split at NUL bytes into the arguments
// after the program name.
#include <string>
#include <vector>

#include "app/Options.h"
#include "fuzz/support/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  if (!current.empty()) args.push_back(current);
  std::string error;
  if (auto options = ParseOptions(args, error))
    for (long long frame : options->screenshotAt)
      if (!options->screenshot.empty()) (void)ScreenshotFileForFrame(options->screenshot, frame);
  return 0;
}
