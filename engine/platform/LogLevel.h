#pragma once
#include <string>

namespace engine {

// Debug lines are for the people who build the game: they reach captures,
// listeners and the log file, but standard error only when asked for.
enum class LogLevel { Debug, Info, Warning, Error };

// One line as the game wrote it: the text carries no level prefix, so tests
// can compare it exactly.
struct LogLine {
  LogLevel level;
  std::string text;

  bool operator==(const LogLine&) const = default;
};

// "debug", "info", "warning", "error".
const char* ToString(LogLevel level);

}  // namespace engine
