#pragma once
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// One line as the game wrote it: the text carries no level prefix, so tests
// can compare it exactly.
struct LogLine {
  LogLevel level;
  std::string text;

  bool operator==(const LogLine&) const = default;
};

// "info", "warning", "error".
const char* ToString(LogLevel level);

}  // namespace engine
