#include "engine/nav/NavBuildContext.h"

#include "engine/platform/Log.h"

namespace engine {

bool NavBuildContext::Fail(const std::string& step) const {
  held_.push_back({false, "Navigation build: " + step + " failed for " + place_});
  return false;
}

void NavBuildContext::doLog(const rcLogCategory category, const char* msg, const int len) {
  // Progress lines would flood the log on every level load; problems are kept.
  if (category == RC_LOG_PROGRESS) return;
  std::string text = "Navigation build (" + place_ + "): " + std::string(msg, static_cast<std::size_t>(len));
  held_.push_back({category == RC_LOG_ERROR, std::move(text)});
}

void NavBuildContext::Flush() {
  for (const Held& h : held_) h.error ? Log::Error(h.text) : Log::Warning(h.text);
  held_.clear();
}

}  // namespace engine
