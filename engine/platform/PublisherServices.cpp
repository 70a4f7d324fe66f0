/*
 * One atomic flag for the process makes setup log once until it is reset.
 */
#include "engine/platform/PublisherServices.h"

#include <atomic>

#include "engine/platform/Log.h"

namespace engine {

namespace {
std::atomic<bool> g_initialized{false};
}

void PublisherServices::Initialize() {
  // The exchange reads and sets in one step, so only one of two racing callers logs.
  if (g_initialized.exchange(true)) return;
  Log::Debug("Publisher services initialised");
}

bool PublisherServices::initialized() { return g_initialized; }

void PublisherServices::Reset() { g_initialized = false; }

}  // namespace engine
