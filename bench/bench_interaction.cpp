// Interaction work per frame: trigger volumes with controllers and actors
// passing through them, at 125, 500 and 2,000 volumes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/arcade/InteractionActor.h"
#include "game/arcade/InteractionTrigger.h"
#include "game/arcade/TimerInteractionController.h"

using namespace engine;

namespace {

// The number of actors stays at 100 while the volumes grow, so the growth in time comes from the
// volumes. Moving the actors is part of the measured loop.
void BM_InteractionFrame(benchmark::State& state) {
  Log::SetEcho(false);
  const int volumes = static_cast<int>(state.range(0));
  const int actors = 100;
  World world;
  // Volumes on a grid along z, 4 per row; actors walk down the rows.
  for (int i = 0; i < volumes; ++i) {
    SceneObject* v = SceneObject::Create("Volume");
    // Volume 6 lands at x 6, z 3. Boxes 2 wide at a spacing of 3 leave gaps of 1, wider than an
    // actor's 0.5, so an actor leaves one volume before it enters the next.
    v->transform().SetPosition(Vector3(static_cast<float>(i % 4) * 3, 0, static_cast<float>(i / 4) * 3));
    auto* box = v->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = Vector3(2, 2, 2);
    auto* c = v->AddComponent<TimerInteractionController>();
    c->allowMultiple = true;
    auto* t = v->AddComponent<InteractionTrigger>();
    t->controller = c;
  }
  std::vector<Transform*> walkers;
  for (int i = 0; i < actors; ++i) {
    SceneObject* a = SceneObject::Create("Actor");
    auto* body = a->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    a->AddComponent<BoxCollider>()->size = Vector3(0.5f, 0.5f, 0.5f);
    a->AddComponent<InteractionActor>()->actorType = InteractionActorType::Player;
    walkers.push_back(&a->transform());
  }
  // The integer division counts full rows only: 125 volumes give 31 rows and a path of 93.
  const float length = static_cast<float>(volumes / 4) * 3;
  float t = 0;
  for (auto _ : state) {
    t += 0.02f;
    for (int i = 0; i < actors; ++i) {
      // Spreads the actors evenly along the path and wraps them to its start. At 6 units per
      // second each moves 0.12 per frame, about 21 frames to cross a volume.
      float z = std::fmod(t * 6 + static_cast<float>(i) * length / actors, length);
      walkers[i]->SetPosition(Vector3(static_cast<float>(i % 4) * 3, 0, z));
    }
    world.Step(0.02f);
  }
  state.counters["volumes"] = volumes;
}
BENCHMARK(BM_InteractionFrame)->Arg(125)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
