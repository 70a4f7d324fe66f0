#pragma once
// The vibration plug-in. The desktop has no motor, so a pulse is recorded
// (for tests) and logged as "Haptics: <Kind>". Haptics never fail: a phone
// without a motor simply feels nothing. Safe to call from any thread.
#include <vector>

#include "engine/platform/HapticType.h"

namespace engine {

class Haptics {
 public:
  // The player's on/off switch; on at start. While off, pulses are ignored
  // (neither recorded nor logged).
  static void SetHapticsActive(bool active);
  static bool hapticsActive();

  static void Pulse(HapticType type);

  // Pulses played since the last ClearPulses, oldest first.
  static std::vector<HapticType> pulses();
  static void ClearPulses();

  // On again, no pulses recorded (a new test).
  static void Reset();
};

}  // namespace engine
