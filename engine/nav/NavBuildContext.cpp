#include "engine/nav/NavBuildContext.h"

#include "engine/platform/Log.h"

namespace engine {

bool NavBuildContext::Fail(const std::string& step) const {
  Log::Warning("Navigation build: " + step + " failed for " + place_);
  return false;
}

void NavBuildContext::doLog(const rcLogCategory category, const char* msg, const int len) {
  // Progress lines would flood the log on every level load; problems are kept.
  if (category == RC_LOG_PROGRESS) return;
  std::string text = "Navigation build (" + place_ + "): " + std::string(msg, static_cast<std::size_t>(len));
  if (category == RC_LOG_ERROR)
    Log::Error(text);
  else
    Log::Warning(text);
}

}  // namespace engine
