/*
 * Keeps the on/off switch and the recorded pulses in one shared state, which the methods reach
 * through State() and use under its mutex.
 */
#include "engine/platform/Haptics.h"

#include <mutex>
#include <string>

#include "engine/platform/Log.h"

namespace engine {

namespace {

struct HapticsState {
  std::mutex mutex;
  bool active = true;
  std::vector<HapticType> pulses;
};

HapticsState& State() {
  // Never deleted, so a pulse during static destruction still finds it alive.
  static HapticsState* state = new HapticsState;
  return *state;
}

}  // namespace

void Haptics::SetHapticsActive(bool active) {
  std::lock_guard lock(State().mutex);
  State().active = active;
}

bool Haptics::hapticsActive() {
  std::lock_guard lock(State().mutex);
  return State().active;
}

void Haptics::Pulse(HapticType type) {
  {
    std::lock_guard lock(State().mutex);
    if (!State().active) return;
    State().pulses.push_back(type);
  }
  // Logged after the lock is released: a log listener that calls Haptics would otherwise lock the
  // same mutex twice.
  Log::Debug(std::string("Haptics: ") + ToString(type));
}

std::vector<HapticType> Haptics::pulses() {
  std::lock_guard lock(State().mutex);
  return State().pulses;
}

void Haptics::ClearPulses() {
  std::lock_guard lock(State().mutex);
  State().pulses.clear();
}

void Haptics::Reset() {
  std::lock_guard lock(State().mutex);
  State().active = true;
  State().pulses.clear();
}

}  // namespace engine
