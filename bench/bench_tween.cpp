// Frame cost of the motion services: 10,000 running tweens against a plain
// loop that computes the same eased values, and 1,000 animators whose clips
// raise events.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/data/Reflect.h"
#include "engine/platform/LogCapture.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr int kTweens = 10000;
// One frame at 60 per second, about 0.0167 s; the event rate of the animator benchmark depends on
// it.
constexpr float kDt = 1.0f / 60;

// What both loops write to: one small object per tween, the way a fade
// writes a component's alpha.
struct Faded {
  float alpha = 0;
  float red = 1, green = 1, blue = 1;
};

// Times the tween system alone. `values` is sized once and never grows, so the pointer each pair
// of lambdas holds stays valid while the loop runs.
void BM_TweenSystemFrame(benchmark::State& state) {
  World world;
  std::vector<Faded> values(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    Faded* v = &values[static_cast<std::size_t>(i)];
    // Long enough never to finish while measured.
    Tweens::To<float>([v] { return v->alpha; }, [v](const float& x) { v->alpha = x; }, 100.0f + static_cast<float>(i),
                      1e7f);
  }
  world.Step(kDt);  // the first frame takes the start values
  // Fetched once out here, so that the loop times AfterUpdate and not the lookup.
  TweenSystem& system = world.System<TweenSystem>();
  for (auto _ : state) {
    system.AfterUpdate(kDt, kDt);
    // Makes the compiler treat the written alphas as read; otherwise it could drop work whose
    // result nothing uses.
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.counters["tweens"] = kTweens;
  // Tweens times iterations over elapsed time, then inverted, gives the time per tween: a 500 us
  // frame over 10,000 tweens reads as 50 ns.
  state.counters["ns_per_tween"] =
      benchmark::Counter(static_cast<double>(kTweens), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenSystemFrame)->Unit(benchmark::kMicrosecond);

// The floor to compare with: the same end values, duration and step as the tweens, held in flat
// arrays, with no lambdas and no system in between.
void BM_PlainEasedLoop(benchmark::State& state) {
  std::vector<float> start(kTweens, 0), end(kTweens), elapsed(kTweens, 0), duration(kTweens, 1e7f);
  std::vector<Faded> values(kTweens);
  for (int i = 0; i < kTweens; ++i) end[static_cast<std::size_t>(i)] = 100.0f + static_cast<float>(i);
  for (auto _ : state) {
    for (std::size_t i = 0; i < kTweens; ++i) {
      elapsed[i] += kDt;
      values[i].alpha = start[i] + (end[i] - start[i]) * EaseValue(kDefaultEase, elapsed[i] / duration[i]);
    }
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_tween"] =
      benchmark::Counter(static_cast<double>(kTweens), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainEasedLoop)->Unit(benchmark::kMicrosecond);

class BenchReceiver : public Behaviour {
 public:
  int events = 0;
  void OnShootEvent() { ++events; }
};

// The clip's event finds its receiver by the registered string, so the name here must match
// "function" in the controller below.
static TypeRegistration<BenchReceiver> receiverRegistration("BenchReceiver", [](auto& t) {
  t.template Base<Behaviour>();
  t.Method("OnShootEvent", &BenchReceiver::OnShootEvent);
});

void BM_AnimatorsWithEvents(benchmark::State& state) {
  World world;
  LoadErrors errors;
  // Shooting starts true and nothing here clears it, so each animator leaves Idle on its first
  // frame and loops Shoot. A lap of 0.1 s is six frames with one event, so 1,000 animators should
  // average near 1000 / 6 = 167 events a frame.
  auto controller = AnimatorController::Parse(nlohmann::json::parse(R"({
    "parameters": [{"name": "Shooting", "type": "Bool", "default": true}, {"name": "Fire Rate", "type": "Float", "default": 1}],
    "clips": [{"name": "Idle", "length": 1, "loop": true},
              {"name": "Shoot", "length": 0.1, "loop": true, "events": [{"time": 0.05, "function": "OnShootEvent"}]}],
    "states": [{"name": "Idle", "clip": "Idle", "transitions": [{"to": "Shoot", "conditions": [{"parameter": "Shooting"}]}]},
               {"name": "Shoot", "clip": "Shoot", "speedParameter": "Fire Rate",
                "transitions": [{"to": "Idle", "conditions": [{"parameter": "Shooting", "mode": "IfNot"}]}]}]})"),
                                              "bench", errors);
  std::vector<BenchReceiver*> receivers;
  for (int i = 0; i < 1000; ++i) {
    SceneObject* o = SceneObject::Create("Gun");
    o->AddComponent<Animator>()->SetRuntimeAnimatorController(controller);
    receivers.push_back(o->AddComponent<BenchReceiver>());
  }
  AnimatorSystem& system = world.System<AnimatorSystem>();
  for (auto _ : state) system.AfterUpdate(kDt, kDt);
  // Summed after the timed loop; the average over all iterations shows whether events really
  // fired.
  long long events = 0;
  for (auto* r : receivers) events += r->events;
  state.counters["animators"] = 1000;
  state.counters["events_per_frame"] = static_cast<double>(events) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AnimatorsWithEvents)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
