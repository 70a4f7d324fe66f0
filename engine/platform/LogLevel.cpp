/*
 * Gives the lower-case level names that Log puts in brackets before a line.
 */
#include "engine/platform/LogLevel.h"

namespace engine {

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "unknown";
}

}  // namespace engine
