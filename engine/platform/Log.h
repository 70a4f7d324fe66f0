#pragma once
// The engine's log. Every line goes, in this order, to the captures alive,
// the listeners, the log file (if any) and standard error (unless silenced).
// Only standard error and the file get a "[info] " / "[warning] " /
// "[error] " prefix; captures and listeners see the exact text.
// Safe to call from any thread.
#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/LogLevel.h"
// Most code that checks log lines wants the capture next to the log.
#include "engine/platform/LogCapture.h"

namespace engine {

class Log {
 public:
  static void Debug(std::string_view text);
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Off silences standard error only; captures, listeners and the file still
  // get every line.
  static void SetEcho(bool on);
  static bool echo();
  // Debug lines reach standard error only when this is on (off by default).
  static void SetDebugEcho(bool on);

  // Also write every line to this file (truncated on open). An empty path
  // closes the current file. Returns false, and logs an error naming the
  // path, when the file cannot be opened; lines then go only to the other
  // outputs.
  static bool SetFile(const std::string& path);
  static std::string file();

  // Listeners are called outside the log's lock, so they may log; a line
  // written from inside a listener reaches every output but the listeners,
  // which keeps two listeners from feeding each other forever.
  using Listener = std::function<void(LogLevel, std::string_view)>;
  static int AddListener(Listener listener);
  static void RemoveListener(int id);

 private:
  friend class LogCapture;
  static void Attach(LogCapture* capture);
  static void Detach(LogCapture* capture);
};

}  // namespace engine
