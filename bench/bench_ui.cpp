// Interface and rendering speed: the event system's ray cast over 200
// elements, the layout pass, a whole interface frame with the pointer held
// down at 1,000 and 4,000 elements (its growth printed at the end: with
// nothing changing, only the ray cast should grow with the elements), the
// same frame with one panel moving (printed against the still frame: the
// layout pass re-places what moved, not the screen), and a
// whole showroom frame at 540x960 (needs a display, e.g. under xvfb-run with
// the software renderer; skipped without one).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/data/AssetDatabase.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/input/WindowInputSource.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// 200 images in a 10 × 20 grid of panels on one overlay canvas.
EventSystem* BuildGrid() {
  EventSystem* es = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
  SceneObject* canvas = RectTransform::CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<GraphicRaycaster>();
  for (int i = 0; i < 200; ++i) {
    SceneObject* o = RectTransform::CreateObject("Cell", &canvas->transform());
    auto& rt = static_cast<RectTransform&>(o->transform());
    rt.SetAnchors(Vector2(), Vector2());
    rt.SetSizeDelta(Vector2(100, 90));
    rt.SetAnchoredPosition(Vector2(54 + (i % 10) * 108.0f, 48 + (i / 10) * 96.0f));
    o->AddComponent<Image>();
  }
  UISystem::Get().UpdateCanvasRects();
  return es;
}

void BM_RaycastAll200Elements(benchmark::State& state) {
  World world;
  EventSystem* es = BuildGrid();
  PointerEventData data(es);
  std::vector<RaycastResult> results;
  float x = 0;
  for (auto _ : state) {
    data.position = Vector2(x, 960);
    es->RaycastAll(data, results);
    benchmark::DoNotOptimize(results.data());
    x = x > 1080 ? 0 : x + 7;
  }
}
BENCHMARK(BM_RaycastAll200Elements);

void BM_LayoutPass200Elements(benchmark::State& state) {
  World world;
  BuildGrid();
  for (auto _ : state) UISystem::Get().RunLayoutPass();
}
BENCHMARK(BM_LayoutPass200Elements);

std::map<int, double> heldFrameUs;
std::map<int, double> movingFrameUs;

// A screen of `count` elements in panels of 10 (a long shop list, say), one
// of them a button, with the finger held down on it; returns the button's
// panel.
SceneObject* BuildHeldScreen(ScriptedInputSource& input, int count) {
  SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
  SceneObject* canvas = RectTransform::CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<GraphicRaycaster>();
  SceneObject* panel = nullptr;
  SceneObject* pressedPanel = nullptr;
  const int pressed = count / 2;
  for (int i = 0; i < count; ++i) {
    if (i % 10 == 0) {
      panel = RectTransform::CreateObject("Panel", &canvas->transform());
      auto& prt = static_cast<RectTransform&>(panel->transform());
      prt.SetAnchors(Vector2(), Vector2());
      prt.SetSizeDelta(Vector2(1080, 96));
      prt.SetAnchoredPosition(Vector2(540, 48 + static_cast<float>((i / 10) % 20) * 96.0f));
    }
    SceneObject* o = RectTransform::CreateObject("Button", &panel->transform());
    auto& rt = static_cast<RectTransform&>(o->transform());
    rt.SetSizeDelta(Vector2(100, 90));
    rt.SetAnchoredPosition(Vector2(-486 + static_cast<float>(i % 10) * 108.0f, 0));
    o->AddComponent<Image>();
    if (i == pressed) {
      o->AddComponent<Button>();
      pressedPanel = panel;
    }
  }
  input.PressPointer(Vector2(54 + static_cast<float>(pressed % 10) * 108.0f,
                             48 + static_cast<float>((pressed / 10) % 20) * 96.0f));
  return pressedPanel;
}

// Every frame the event system casts the pointer through all the elements
// and the layout pass runs, with nothing moving.
void BM_InterfaceFramePointerHeld(benchmark::State& state) {
  World world;
  ScriptedInputSource& input = Input::UseScripted();
  const int count = static_cast<int>(state.range(0));
  BuildHeldScreen(input, count);
  const float dt = 1.0f / 60;
  world.Step(dt);
  world.Step(dt);
  for (auto _ : state) world.Step(dt);
  state.counters["elements"] = count;
  Input::UseScripted();
}
BENCHMARK(BM_InterfaceFramePointerHeld)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// The same, with the pressed button's panel pulsing as a plain transform (a
// scale that a press effect gives it): the layout pass re-places that panel,
// not the screen.
void BM_InterfaceFramePointerHeldPanelPulsing(benchmark::State& state) {
  World world;
  ScriptedInputSource& input = Input::UseScripted();
  const int count = static_cast<int>(state.range(0));
  SceneObject* panel = BuildHeldScreen(input, count);
  const float dt = 1.0f / 60;
  world.Step(dt);
  world.Step(dt);
  bool up = false;
  for (auto _ : state) {
    up = !up;
    panel->transform().SetLocalScale(up ? Vector3(1.05f, 1.05f, 1) : Vector3::one());
    world.Step(dt);
  }
  state.counters["elements"] = count;
  Input::UseScripted();
}
BENCHMARK(BM_InterfaceFramePointerHeldPanelPulsing)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

void BM_ShowroomFrame540x960(benchmark::State& state) {
  std::string error;
  auto window = Window::Open("bench", 540, 960, error);
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  auto input = std::make_shared<WindowInputSource>();
  Input::SetSource(input);
  window->PumpEvents(*input);
  AssetDatabase::Get().SetRoot(Application::assetsPath());
  {
    World world;
    LoadErrors errors;
    if (!SceneManager::LoadSceneFileNow("scenes/Showroom.json", -1, &errors)) {
      state.SkipWithError("the showroom scene did not load");
      return;
    }
    world.System<RenderSystem>().Attach(*window);
    for (auto _ : state) {
      window->PumpEvents(*input);
      world.Step(1.0f / 60.0f);
      window->SwapBuffers();
    }
  }
  Input::UseScripted();
}
BENCHMARK(BM_ShowroomFrame540x960)->Unit(benchmark::kMillisecond);

// Reads the held-frame times from the results, to print their growth.
class GrowthReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration || !run.counters.count("elements")) continue;
      const int elements = static_cast<int>(run.counters.at("elements").value);
      if (run.benchmark_name().rfind("BM_InterfaceFramePointerHeld/", 0) == 0)
        heldFrameUs[elements] = run.GetAdjustedRealTime();
      else if (run.benchmark_name().rfind("BM_InterfaceFramePointerHeldPanelPulsing/", 0) == 0)
        movingFrameUs[elements] = run.GetAdjustedRealTime();
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  GrowthReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const auto& [n, us] : heldFrameUs) std::printf("interface frame, pointer held, %d elements: %.1f us\n", n, us);
  if (heldFrameUs.count(1000) && heldFrameUs.count(4000))
    std::printf("growth from 1,000 to 4,000 elements: %.2fx (linear would be 4x)\n",
                heldFrameUs[4000] / heldFrameUs[1000]);
  for (const auto& [n, us] : movingFrameUs) {
    std::printf("interface frame, pointer held, one panel pulsing, %d elements: %.1f us", n, us);
    if (heldFrameUs.count(n)) std::printf(" (%.2fx the frame with nothing moving)", us / heldFrameUs[n]);
    std::printf("\n");
  }
  return 0;
}
