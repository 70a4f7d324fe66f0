/*
 * Stores copies of the lines that Log::Write passes to Record and answers questions about them
 * under mutex_. Record runs with the log's own mutex held, so the lock order is log first, then
 * capture, and code holding mutex_ must not log.
 */
#include "engine/platform/LogCapture.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

LogCapture::LogCapture(bool silenceEcho) : silenceEcho_(silenceEcho) { Log::Attach(this); }

// Detach waits for the log's mutex, so no Record is running or can begin once the members are
// destroyed.
LogCapture::~LogCapture() { Log::Detach(this); }

void LogCapture::Record(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::size_t LogCapture::Count(LogLevel level, std::string_view text) const {
  std::lock_guard lock(mutex_);
  return std::count_if(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

std::size_t LogCapture::Count(LogLevel level) const {
  std::lock_guard lock(mutex_);
  return std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; });
}

// An empty part is found in any line, so it tells whether there are lines at all.
bool LogCapture::Contains(std::string_view part) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(part) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view part) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(part) != std::string::npos;
  });
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace engine
