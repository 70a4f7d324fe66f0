#include "game/idle/Extensions.h"

#include <charconv>
#include <cmath>

#include "engine/math/NumberText.h"
#include "engine/platform/Log.h"
#include "game/idle/IdleManager.h"
#include "game/idle/UpgradeModifierController.h"

namespace IdleFramework {

namespace {

struct Band {
  float lower;
  float offset;
  float divisor;
  const char* suffix;
  // The digits kept after the point: those the offset cuts at.
  int decimals;
};

// From the top. Above a million the offset is minus half a unit of the last
// digit the band keeps, so that rounding there cuts the number instead of
// rounding it up (1,009,999 shows 1M, not 1.01M). The last kept digit keeps
// three significant ones (1.23M, 12.3M, 123M): with two decimals everywhere
// the larger offsets would show 10,000,000 as 9.95M.
constexpr Band kBands[] = {
    {1e18f, 5e15f, 1e18f, "Qi", 2}, {1e15f, 5e12f, 1e15f, "Qa", 2}, {1e12f, 5e9f, 1e12f, "T", 2},
    {1e11f, 5e8f, 1e9f, "B", 0},    {1e10f, 5e7f, 1e9f, "B", 1},    {1e9f, 5e6f, 1e9f, "B", 2},
    {1e8f, 5e5f, 1e6f, "M", 0},     {1e7f, 5e4f, 1e6f, "M", 1},     {1e6f, 5e3f, 1e6f, "M", 2},
    {1e4f, 0.0f, 1e3f, "K", 2},
};
constexpr Band kSmall = {0.0f, 0.0f, 1.0f, "", 2};

const Band& BandOf(float number) {
  for (const Band& band : kBands)
    if (number >= band.lower) return band;
  return kSmall;
}

// At most `decimals` decimals, halves away from zero, as the float reads: the
// quotient is taken at its shortest decimal form first, so 2.495f (stored as
// 2.4949998...) rounds to 2.5 the way the number is seen on a label.
std::string Rounded(float quotient, int decimals) {
  std::string shortest = engine::FormatShortestFloat(quotient);
  double value = quotient;
  std::from_chars(shortest.data(), shortest.data() + shortest.size(), value);
  std::string text = engine::FormatFixed(value, decimals);
  std::size_t point = text.find('.');
  if (point != std::string::npos) {
    std::size_t end = text.find_last_not_of('0');
    if (end == point) --end;
    text.erase(end + 1);
  }
  bool negative = !text.empty() && text[0] == '-';
  std::size_t digits = negative ? 1 : 0;
  if (text.size() > digits + 1 && text[digits] == '0' && text[digits + 1] == '.') text.erase(digits, 1);
  return text;
}

float Speed() {
  if (IdleManager* manager = IdleManager::Instance()) return manager->CurrentSpeed();
  engine::Log::Error("[Extensions] No IdleManager in the scene: idle durations run at speed 1");
  return 1;
}

float ModifierValue(const UpgradeModifierController* modifier) { return modifier ? modifier->CurrentModifier() : 1.0f; }

}  // namespace

std::string Extensions::FormatCoins(float number) {
  if (number == 0) return "0";
  if (!std::isfinite(number)) return engine::FormatFloat(number);
  const Band& band = BandOf(number);
  float quotient = (number - band.offset) / band.divisor;
  return Rounded(quotient, band.decimals) + band.suffix;
}

std::string Extensions::FormatCoins(int number) { return FormatCoins(static_cast<float>(number)); }

float Extensions::ScaledTime(float time, float multiplyer) { return Speed() * time * multiplyer; }

float Extensions::ScaledDelay(float delay, float multiplyer) { return delay / Speed() / multiplyer; }

float Extensions::ScaledTime(float time, const UpgradeModifierController* multiplyer) {
  return ScaledTime(time, ModifierValue(multiplyer));
}

float Extensions::ScaledDelay(float delay, const UpgradeModifierController* multiplyer) {
  return ScaledDelay(delay, ModifierValue(multiplyer));
}

}  // namespace IdleFramework
