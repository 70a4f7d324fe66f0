// Interface and rendering speed: the event system's ray cast over 200
// elements, the layout pass, and a whole showroom frame at 540x960 (needs a
// display, e.g. under xvfb-run with the software renderer; skipped without one).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/data/AssetDatabase.h"
#include "engine/input/Input.h"
#include "engine/input/WindowInputSource.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/World.h"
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

}  // namespace

BENCHMARK_MAIN();
