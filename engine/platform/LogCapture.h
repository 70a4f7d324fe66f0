#pragma once
// Records every log line while alive (tests). Captures nest: each one alive
// sees every line written during its life. By default a capture also
// silences the standard error echo, so an expected error does not clutter
// the test output.
#include <cstddef>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/platform/LogLevel.h"

namespace engine {

class LogCapture {
 public:
  explicit LogCapture(bool silenceEcho = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // A copy: other threads may still be logging.
  std::vector<LogLine> lines() const;
  // Lines of this level whose text equals `text` exactly.
  std::size_t Count(LogLevel level, std::string_view text) const;
  // Lines of this level (any text).
  std::size_t Count(LogLevel level) const;
  // Any line, of any level, containing `part`.
  bool Contains(std::string_view part) const;
  bool Contains(LogLevel level, std::string_view part) const;
  void Clear();

  bool silencesEcho() const { return silenceEcho_; }

 private:
  friend class Log;
  void Record(LogLevel level, std::string_view text);

  const bool silenceEcho_;
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
};

}  // namespace engine
