#include "game/core/CoinManager.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/data/Reflect.h"
#include "engine/math/NumberText.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Text.h"

namespace {

// One row of the abbreviation table: numbers below `bound` are lowered by
// `offset`, divided by 1000^`thousands`, shown with up to `decimals`
// fraction digits (trailing zeros dropped) and followed by `suffix`.
struct Row {
  double bound;
  int thousands;
  int decimals;
  bool grouped;
  double offset;
  const char* suffix;
};

constexpr double kInf = std::numeric_limits<double>::infinity();

// The offsets are minus half a unit of the last digit shown, so that the
// half-away rounding of the pattern cuts the number at that digit.
constexpr Row kCoinRows[] = {
    {1e4, 0, 0, true, 0, ""},        {1e5, 1, 1, false, -50, "K"},    {1e6, 1, 0, false, -500, "K"},
    {1e7, 2, 2, false, -5e3, "M"},   {1e8, 2, 1, false, -5e4, "M"},   {1e9, 2, 0, false, -5e5, "M"},
    {1e10, 3, 2, false, -5e6, "B"},  {1e11, 3, 2, false, -5e6, "B"},  {1e12, 3, 2, false, -5e6, "B"},
    {1e15, 4, 2, false, -5e9, "T"},  {1e18, 5, 1, false, -5e13, "Qa"}, {kInf, 6, 1, false, -5e16, "Qi"},
};
constexpr Row kPriceRows[] = {
    {1e4, 0, 0, true, 0, ""},        {1e5, 1, 1, false, -50, "K"},     {1e6, 1, 0, false, -500, "K"},
    {1e7, 2, 2, false, -5e3, "M"},   {1e8, 2, 1, false, -5e4, "M"},    {1e9, 2, 0, false, -5e5, "M"},
    {1e10, 3, 2, false, -5e6, "B"},  {1e11, 3, 1, false, -5e7, "B"},   {1e12, 3, 1, false, -5e7, "B"},
    {1e15, 4, 1, false, -5e10, "T"}, {1e18, 5, 1, false, -5e13, "Qa"}, {kInf, 6, 1, false, -5e16, "Qi"},
};

// Inserts "," between groups of three integer digits.
std::string Grouped(const std::string& digits) {
  std::string out;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// The "#" pattern: optional digits, so a zero integer part and trailing
// fraction zeros are not shown.
std::string Pattern(double value, const Row& row) {
  std::string fixed = engine::FormatFixed(value, row.decimals);
  std::string sign;
  if (!fixed.empty() && fixed[0] == '-') {
    sign = "-";
    fixed.erase(0, 1);
  }
  std::string whole = fixed, fraction;
  if (auto dot = fixed.find('.'); dot != std::string::npos) {
    whole = fixed.substr(0, dot);
    fraction = fixed.substr(dot + 1);
  }
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (whole == "0") whole.clear();
  if (row.grouped) whole = Grouped(whole);
  std::string text = whole;
  if (!fraction.empty()) text += "." + fraction;
  if (text.empty()) sign.clear();
  return sign + text + row.suffix;
}

std::string Display(float number, const Row (&rows)[12]) {
  if (!std::isfinite(number)) return engine::FormatFloat(number);
  // Below 1,000, negative numbers included, the whole number is rounded.
  if (number < 1000) {
    return engine::FormatFixed(std::strtod(engine::FormatShortestFloat(number).c_str(), nullptr), 0);
  }
  for (const Row& row : rows) {
    // The bound is taken as a float, as the balance is one: 1e12 written in a
    // file is the float just below 1e12 and must still show as "1T".
    if (!(number < static_cast<float>(row.bound))) continue;
    // The lowering happens in float, as the balance itself is a float; the
    // shortest decimal form is what a designer would call its value.
    const float lowered = number + static_cast<float>(row.offset);
    const double value = std::strtod(engine::FormatShortestFloat(lowered).c_str(), nullptr);
    return Pattern(value / std::pow(1000.0, row.thousands), row);
  }
  return {};
}

}  // namespace

std::string CoinManager::DisplayCoins(float number) { return Display(number, kCoinRows); }

std::string CoinManager::DisplayPrice(float number) { return Display(number, kPriceRows); }

void CoinManager::Start() {
  auto& store = engine::PreferenceStore::Current();
  coins = store.GetFloat(kCoinsKey, 0);
  const bool nan = std::isnan(coins);
  engine::Log::Debug(std::string("is nan ") + (nan ? "True" : "False"));
  if (nan) {
    store.SetFloat(kCoinsKey, 0);
    coins = 0;
  }
}

void CoinManager::FixedUpdate() { ShowCoins(); }

void CoinManager::AddCoins(float add) {
  auto& store = engine::PreferenceStore::Current();
  coins = store.GetFloat(kCoinsKey, 0);
  if (!std::isnan(add) && !std::isnan(coins)) coins = coins + add;
  // The store holds finite numbers only; an infinite balance stays in the
  // field and the store keeps its last finite value.
  if (std::isfinite(coins)) store.SetFloat(kCoinsKey, coins);
}

void CoinManager::ShowCoins() {
  const std::string text = DisplayCoins(coins);
  for (auto& label : coinsText)
    if (label) label->SetText(text);
}

static engine::TypeRegistration<CoinManager> registration("CoinManager", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("coins", &CoinManager::coins);
  t.Field("coinsText", &CoinManager::coinsText);
  t.Method("AddCoins", &CoinManager::AddCoins);
  t.Method("ShowCoins", &CoinManager::ShowCoins);
});
