// The idle economy's two hot paths: a level bought at the root of a long
// upgrade chain, which every upgrade and modifier downstream must catch up
// with at once (the cost per upgrade should stay flat as the chain grows),
// and the short number form that every label asks for each frame, read
// against a plain two-decimal print of the same numbers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/idle/Extensions.h"
#include "game/idle/IncreaseMethod.h"
#include "game/idle/UpgradeController.h"
#include "game/idle/UpgradeData.h"
#include "game/idle/UpgradeModifierController.h"

using namespace IdleFramework;

namespace {

// Each upgrade inherits its level and its price from the one before and
// carries one modifier, as a content chain of tiers does.
struct UpgradeChain {
  // Declared before the world so that they outlive every component.
  std::vector<std::unique_ptr<UpgradeData>> assets;
  engine::World world;
  std::vector<UpgradeController*> upgrades;
  std::vector<UpgradeModifierController*> modifiers;

  explicit UpgradeChain(int length) {
    engine::Log::SetEcho(false);
    world.BeginBatch();
    UpgradeController* previous = nullptr;
    for (int i = 0; i < length; ++i) {
      assets.push_back(std::make_unique<UpgradeData>());
      auto* upgrade = engine::SceneObject::Create("Upgrade" + std::to_string(i))->AddComponent<UpgradeController>();
      upgrade->upgradeData = assets.back().get();
      upgrade->basePrice = 10;
      upgrade->priceIncrease = 2;
      if (previous) {
        upgrade->baseUpgrade = previous;
        upgrade->inheritLevel = true;
        upgrade->inheritPriceMethod = UpgradeController::InheritPriceMethod::CurrentPrice;
        upgrade->baseUpgradeIncreaseMethod = IncreaseMethod::Value;
        upgrade->baseUpgradeIncrease = 1;
      }
      auto* modifier =
          engine::SceneObject::Create("Modifier" + std::to_string(i))->AddComponent<UpgradeModifierController>();
      modifier->upgrade = upgrade;
      upgrade->modifiers = {modifier};
      upgrades.push_back(upgrade);
      modifiers.push_back(modifier);
      previous = upgrade;
    }
    world.EndBatch();
    world.Step(1.0f / 60);
  }
};

void BM_LevelUpRipple(benchmark::State& state) {
  const int length = static_cast<int>(state.range(0));
  UpgradeChain chain(length);
  UpgradeController* root = chain.upgrades.front();
  UpgradeController* last = chain.upgrades.back();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    root->LevelUp();
    benchmark::DoNotOptimize(last->currentPrice);
  }
  const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
  // A ripple that stopped short would make the figures look better than they are.
  const int bought = root->Level();
  if (last->CurrentLevel() != bought || last->UpgradeData()->currentLevel != bought ||
      chain.modifiers.back()->CurrentModifier() != chain.modifiers.back()->GetModifierAtLevel(bought)) {
    state.SkipWithError("the level did not reach the end of the chain");
    return;
  }
  state.counters["ns_per_upgrade"] = spent.count() / (static_cast<double>(state.iterations()) * length);
}
BENCHMARK(BM_LevelUpRipple)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

struct Number {
  bool isInt;
  float f;
  int i;
};

// Every band, both signs, rounding edges, tiny and huge values, floats and ints.
const std::vector<Number>& Numbers() {
  static const std::vector<Number> numbers = [] {
    std::vector<Number> n;
    for (float f : {0.0f, 5.0f, 0.5f, -0.5f, 0.125f, 2.675f, 0.004f, -0.004f, 100.1f, 1234.567f, -1234.567f, 9999.99f,
                    9999.996f, 12345.0f, 999990.0f, 999999.0f, 1234567.0f, 1999999.0f, 12345678.0f, -10000000.0f,
                    123456789.0f, 2.5e9f, 1e10f, 1e12f, 2.5e14f, 1e15f, 1.1529215e18f, 1.5e20f, -3.3e15f})
      n.push_back({false, f, 0});
    for (int i : {0, 7, -5, 9999, 10000, 12345, -12345, 1234567, 98765432, INT_MAX, INT_MIN})
      n.push_back({true, 0, i});
    return n;
  }();
  return numbers;
}

void SetPerCall(benchmark::State& state, std::chrono::steady_clock::time_point start) {
  const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
  const double calls = static_cast<double>(state.iterations()) * static_cast<double>(Numbers().size());
  state.SetItemsProcessed(static_cast<int64_t>(calls));
  state.counters["ns_per_call"] = spent.count() / calls;
}

void BM_FormatCoins(benchmark::State& state) {
  const auto& numbers = Numbers();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (const Number& n : numbers) {
      std::string text = n.isInt ? Extensions::FormatCoins(n.i) : Extensions::FormatCoins(n.f);
      benchmark::DoNotOptimize(text);
    }
  }
  SetPerCall(state, start);
}
BENCHMARK(BM_FormatCoins);

// A label needs a string, so the baseline makes one too.
void BM_PlainTwoDecimals(benchmark::State& state) {
  const auto& numbers = Numbers();
  char buffer[64];
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (const Number& n : numbers) {
      int size = std::snprintf(buffer, sizeof buffer, "%.2f", n.isInt ? static_cast<double>(n.i) : n.f);
      std::string text(buffer, static_cast<std::size_t>(size));
      benchmark::DoNotOptimize(text);
    }
  }
  SetPerCall(state, start);
}
BENCHMARK(BM_PlainTwoDecimals);

}  // namespace

BENCHMARK_MAIN();
