/*
 * Sends each line to the outputs kept in one shared LogState. Debug, Info, Warning and Error all
 * end in Write, which hands the line to the captures, the file and standard error under the mutex,
 * then calls copies of the listeners with the mutex released. The mutex is not recursive, so
 * nothing that runs under it may log.
 */
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/platform/LogCapture.h"

namespace engine {

namespace {

struct LogState {
  std::mutex mutex;
  bool echo = true;
  bool debugEcho = false;
  // A count and not a flag, since captures overlap: the echo returns once the last silencing one
  // is detached.
  int silencingCaptures = 0;
  std::vector<LogCapture*> captures;
  std::vector<std::pair<int, Log::Listener>> listeners;
  int nextListenerId = 1;
  std::ofstream file;
  std::string filePath;
};

// Never destroyed: objects with static storage may still log while the
// program shuts down.
LogState& State() {
  static LogState* state = new LogState;
  return *state;
}

// Per thread, so a listener at work on one thread does not keep the lines of other threads from
// the listeners.
thread_local bool t_inListener = false;

std::string Prefixed(LogLevel level, std::string_view text) {
  std::string line;
  // 12 covers the longest level name: "warning" takes 7, and the brackets, space and newline 4
  // more.
  line.reserve(text.size() + 12);
  line += '[';
  line += ToString(level);
  line += "] ";
  line += text;
  line += '\n';
  return line;
}

}  // namespace

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::vector<Listener> listeners;
  {
    std::lock_guard lock(s.mutex);
    for (LogCapture* c : s.captures) c->Record(level, text);
    if (!t_inListener) {
      listeners.reserve(s.listeners.size());
      // Copied so that a listener may itself add or remove listeners; one removed meanwhile can
      // still get this line.
      for (auto& [id, fn] : s.listeners) listeners.push_back(fn);
    }
    const bool toStderr = s.echo && s.silencingCaptures == 0 && (level != LogLevel::Debug || s.debugEcho);
    if (toStderr || s.file.is_open()) {
      const std::string line = Prefixed(level, text);
      if (s.file.is_open()) {
        s.file << line;
        // Flushed per line so the file is complete if the game crashes.
        s.file.flush();
      }
      if (toStderr) std::fputs(line.c_str(), stderr);
    }
  }
  if (listeners.empty()) return;
  struct InListener {
    InListener() { t_inListener = true; }
    ~InListener() { t_inListener = false; }
  } guard;  // cleared even if a listener throws
  for (auto& fn : listeners) fn(level, text);
}

void Log::SetEcho(bool on) {
  std::lock_guard lock(State().mutex);
  State().echo = on;
}

void Log::SetDebugEcho(bool on) {
  std::lock_guard lock(State().mutex);
  State().debugEcho = on;
}

bool Log::echo() {
  std::lock_guard lock(State().mutex);
  return State().echo;
}

bool Log::SetFile(const std::string& path) {
  LogState& s = State();
  {
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    s.filePath.clear();
    if (path.empty()) return true;
    s.file.clear();
    s.file.open(path, std::ios::out | std::ios::trunc);
    if (s.file.is_open()) {
      s.filePath = path;
      return true;
    }
  }
  // Outside the lock, because Error locks the same mutex. filePath is already empty by then.
  Error("Cannot open log file '" + path + "' for writing; logging to standard error only");
  return false;
}

std::string Log::file() {
  std::lock_guard lock(State().mutex);
  return State().filePath;
}

int Log::AddListener(Listener listener) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  const int id = s.nextListenerId++;
  s.listeners.emplace_back(id, std::move(listener));
  return id;
}

void Log::RemoveListener(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.listeners, [id](const auto& entry) { return entry.first == id; });
}

// Keeps a bare pointer, so the capture must be detached before it dies; LogCapture's destructor
// does that.
void Log::Attach(LogCapture* capture) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.captures.push_back(capture);
  if (capture->silencesEcho()) ++s.silencingCaptures;
}

void Log::Detach(LogCapture* capture) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  auto it = std::find(s.captures.begin(), s.captures.end(), capture);
  // A capture that is not attached must not lower the silencing count.
  if (it == s.captures.end()) return;
  s.captures.erase(it);
  if (capture->silencesEcho()) --s.silencingCaptures;
}

}  // namespace engine
