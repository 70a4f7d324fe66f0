#pragma once
// The short number form of every label, and durations that follow the idle
// economy's speed.
#include <string>

namespace IdleFramework {

class UpgradeModifierController;

class Extensions {
 public:
  // 1234567 -> "1.23M": the band's offset and divisor, then at most two
  // decimals (halves away from zero; above ten million fewer, so three
  // significant digits show), no leading zero, '.' as the point.
  static std::string FormatCoins(float number);
  static std::string FormatCoins(int number);

  // A duration stretched by the idle speed (fast-forward included).
  static float ScaledTime(float time, float multiplyer = 1);
  // A delay shortened by the idle speed.
  static float ScaledDelay(float delay, float multiplyer = 1);
  // As above with the modifier's current value; 1 without a modifier.
  static float ScaledTime(float time, const UpgradeModifierController* multiplyer);
  static float ScaledDelay(float delay, const UpgradeModifierController* multiplyer);
};

}  // namespace IdleFramework
