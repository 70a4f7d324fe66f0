// The arcade floor per frame: a carrier walking over a field of collectibles
// (sensed every physics step, pulled in and credited as it passes, each one
// replaced elsewhere so the field stays full) while 300 generated pieces fly
// to a screen counter. Fields of 250 to 2,000 collectibles; the complexity
// fit prints how the frame grows with the field.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/arcade/CollectibleCollectController.h"
#include "game/arcade/CollectibleTriggerController.h"
#include "game/arcade/CurrencyCollectAnimation.h"
#include "game/idle/CurrencyController.h"
#include "game/idle/CurrencyData.h"
#include "game/idle/IdleManager.h"

using namespace engine;

namespace {

constexpr int kFlights = 300;
constexpr int kCollectibleLayer = 11;

// The world's components hold pointers to coinsData and coin. Members are destroyed in reverse
// order, so declaring both before world keeps them valid until it is gone.
struct Floor {
  IdleFramework::CurrencyData coinsData;
  ResourceType coin;
  CurrencyCollectAnimation flight;
  World world;
  Transform* carrier = nullptr;
  Transform* counter = nullptr;
  Transform* machine = nullptr;
  std::vector<Ref<SceneObject>> flying;
  float width = 0;
  int spawned = 0;

  explicit Floor(int collectibles) {
    Application::SetScreenSize(1080, 1920);
    flight.duration = 1.2f;
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(Vector3(0, 14, -10));
    cam->transform().SetEulerAngles(Vector3(50, 0, 0));
    cam->AddComponent<Camera>();
    SceneObject* hud = RectTransform::CreateObject("HUD");
    hud->AddComponent<Canvas>();
    SceneObject* c = RectTransform::CreateObject("Coins", &hud->transform());
    static_cast<RectTransform&>(c->transform()).SetAnchors(Vector2(1, 1), Vector2(1, 1));
    counter = &c->transform();

    world.BeginBatch();
    auto* coins = SceneObject::Create("Coins")->AddComponent<IdleFramework::CurrencyController>();
    coins->currencyData = &coinsData;
    SceneObject::Create("Idle")->AddComponent<IdleFramework::IdleManager>()->currencies = {coins};
    world.EndBatch();

    SceneObject* body = SceneObject::Create("Carrier");
    carrier = &body->transform();
    auto* trigger = body->AddComponent<CollectibleTriggerController>();
    trigger->radius = 1.5f;
    // The mask holds one bit per layer, so the carrier senses layer 11 alone, the layer
    // AddCollectible puts on each collectible.
    trigger->layerMask = 1 << kCollectibleLayer;
    // The body stays inactive until collect has its trigger and resource type, so the component
    // doesn't wake half set up.
    body->SetActive(false);
    auto* collect = body->AddComponent<CollectibleCollectController>();
    collect->resourceType = &coin;
    collect->trigger = trigger;
    collect->addToCurrency = true;
    body->SetActive(true);
    // Each pickup spawns one replacement, which is why spawned also serves as a count of pickups.
    // The handler keeps this, so a Floor must stay at one address.
    trigger->OnCollect.Add([this](Object*, const CollectEventArgs&) { AddCollectible(); });

    machine = &SceneObject::Create("Machine")->transform();
    // Side of the smallest square grid that holds the field: 250 collectibles give 16, so 256
    // cells.
    width = std::ceil(std::sqrt(static_cast<float>(collectibles)));
    for (int i = 0; i < collectibles; ++i) AddCollectible();
  }

  // On a grid with 2 m between neighbours, the next free spot in turn.
  void AddCollectible() {
    int i = spawned++;
    int cells = static_cast<int>(width * width);
    // 7919 is prime and doesn't divide width, so the index visits every cell once before the order
    // repeats. With width 16, i = 1 gives 7919 % 256 = 239, which is column 15, row 14, placed at
    // x 30, z 28.
    int cell = (i * 7919) % cells;
    SceneObject* obj = SceneObject::Create("Collectible");
    obj->SetLayer(kCollectibleLayer);
    obj->transform().SetPosition(Vector3(static_cast<float>(cell % static_cast<int>(width)) * 2, 0,
                                         static_cast<float>(cell / static_cast<int>(width)) * 2));
    // Collider, controller and piece are all joined up before the object goes active again.
    obj->SetActive(false);
    obj->AddComponent<SphereCollider>()->radius = 0.3f;
    auto* c = obj->AddComponent<CollectibleController>();
    c->collectDelay = 0;
    SceneObject* pieceObj = world.CreateObject("Piece", &obj->transform());
    auto* piece = pieceObj->AddComponent<ResourceController>();
    piece->resourceType = &coin;
    piece->amount = IdleFramework::CurrencyAmount(&coinsData);
    piece->amount.value = 1;
    c->resource = piece;
    obj->SetActive(true);
  }

  // Keeps kFlights pieces on their way to the counter.
  void TopUpFlights() {
    // Drops the pieces that are gone or about to go, so the loop below launches only as many as
    // are needed. The first call launches all 300.
    std::erase_if(flying, [](const Ref<SceneObject>& f) { return !f || f->destroyPending(); });
    while (static_cast<int>(flying.size()) < kFlights) {
      SceneObject* p = SceneObject::Create("Flying Coin");
      flight.Animate({&p->transform(), machine, counter});
      flying.push_back(p);
    }
  }

  void Frame(float t) {
    // A serpentine walk over the whole field at 6 m/s.
    float side = width * 2;
    // Wraps to the first row after the last. With width 16 a row is 32 m and a lap 512 m; at t = 6
    // the carrier has gone 36 m, so it is in row 1, 4 m along.
    float along = std::fmod(t * 6, side * width);
    int row = static_cast<int>(along / side);
    float x = std::fmod(along, side);
    // Odd rows run backwards, so each row starts at the side where the previous one ended: those 4
    // m become x = 28.
    if (row % 2) x = side - x;
    carrier->SetPosition(Vector3(x, 0, static_cast<float>(row) * 2));
    machine->SetPosition(Vector3(x, 0, static_cast<float>(row) * 2 + 3));
    TopUpFlights();
    world.Step(0.02f);
  }
};

void BM_ArcadeFloorFrame(benchmark::State& state) {
  Log::SetEcho(false);
  const int collectibles = static_cast<int>(state.range(0));
  auto floor = std::make_unique<Floor>(collectibles);
  float t = 0;
  // 60 steps of 0.02 s make 1.2 s, the duration set for a flight. They run outside the timed loop.
  for (int i = 0; i < 60; ++i) floor->Frame(t += 0.02f);  // flights under way
  // Taken after the warm-up, so the difference below leaves out the initial field and earlier
  // replacements.
  const int before = floor->spawned;
  for (auto _ : state) floor->Frame(t += 0.02f);
  state.SetComplexityN(collectibles);
  state.counters["collectibles"] = collectibles;
  state.counters["flying"] = static_cast<double>(floor->flying.size());
  state.counters["collected/frame"] =
      benchmark::Counter(static_cast<double>(floor->spawned - before) / static_cast<double>(state.iterations()));
}
// Given no order, Complexity() picks the best-fitting curve itself, using the N set in each run.
BENCHMARK(BM_ArcadeFloorFrame)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
