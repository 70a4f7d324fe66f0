// One physics step with 20 simulated ragdolls of 10 bodies each (capsules
// joined by cone and hinge joints) lying and sliding on a floor, some on top
// of each other: the cost of a lost run's pile of fallen characters.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/data/AssetDatabase.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

struct Part {
  const char* name;
  int parent;  // index of the part it hangs from (-1: the root)
  Vector3 position;  // local to the parent
  float length;      // capsule along -y (up for the spine parts)
  bool hinge;
};

// Pelvis, spine, chest, head, two arms, two thighs, two shins.
const Part kParts[] = {{"Pelvis", -1, {0, 0.9f, 0}, 0.25f, false},    {"Spine", 0, {0, 0.1f, 0}, 0.25f, false},
                       {"Chest", 1, {0, 0.25f, 0}, 0.3f, false},      {"Head", 2, {0, 0.35f, 0}, 0.3f, false},
                       {"ArmL", 2, {-0.3f, 0.3f, 0}, 0.5f, false},    {"ArmR", 2, {0.3f, 0.3f, 0}, 0.5f, false},
                       {"ThighL", 0, {-0.13f, -0.1f, 0}, 0.42f, false}, {"ShinL", 6, {0, -0.42f, 0}, 0.4f, true},
                       {"ThighR", 0, {0.13f, -0.1f, 0}, 0.42f, false}, {"ShinR", 8, {0, -0.42f, 0}, 0.4f, true}};

void MakeRagdoll(World& world, const Vector3& at, float tilt) {
  SceneObject* root = world.CreateObject("Ragdoll");
  root->transform().SetPosition(at);
  root->transform().SetRotation(Quaternion::Euler(tilt, tilt * 2, 0));
  SceneObject* made[10];
  for (int i = 0; i < 10; ++i) {
    const Part& p = kParts[i];
    SceneObject* o = world.CreateObject(p.name);
    o->transform().SetParent(p.parent < 0 ? &root->transform() : &made[p.parent]->transform(), false);
    o->transform().SetLocalPosition(p.position);
    const bool up = i >= 1 && i <= 3;
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->radius = i == 3 ? 0.15f : 0.08f;
    capsule->height = p.length;
    capsule->center = Vector3(0, (up ? 0.5f : -0.5f) * p.length, 0);
    o->AddComponent<Rigidbody>()->mass = i <= 2 ? 3 : 1;
    if (p.parent >= 0) {
      Joint* j;
      if (p.hinge) {
        auto* h = o->AddComponent<HingeJoint>();
        h->useLimits = true;
        h->minAngle = 0;
        h->maxAngle = 120;
        j = h;
      } else {
        auto* c = o->AddComponent<ConeTwistJoint>();
        c->axis = up ? Vector3(0, 1, 0) : Vector3(0, -1, 0);
        j = c;
      }
      j->connectedBody = Ref<Rigidbody>(made[p.parent]->GetComponent<Rigidbody>());
    }
    made[i] = o;
  }
}

void BM_RagdollsPhysicsStep(benchmark::State& state) {
  Log::SetEcho(false);
  AssetDatabase::Get().SetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
  auto world = std::make_unique<World>();
  SceneObject* floor = world->CreateObject("Floor");
  floor->transform().SetPosition(Vector3(0, -0.5f, 0));
  floor->AddComponent<BoxCollider>()->size = Vector3(40, 1, 40);
  const int ragdolls = 20;
  for (int i = 0; i < ragdolls; ++i)
    MakeRagdoll(*world, Vector3(static_cast<float>(i % 5) * 1.2f, static_cast<float>(i / 10) * 1.5f,
                                static_cast<float>((i / 5) % 2) * 1.2f),
                static_cast<float>(i * 17 % 60) - 30);
  PhysicsWorld& physics = world->System<PhysicsWorld>();
  // Let them fall into a pile first: the measured steps are the lying-and-sliding ones.
  for (int i = 0; i < 100; ++i) physics.PhysicsStep(0.02f);
  for (auto _ : state) physics.PhysicsStep(0.02f);
  state.counters["ragdolls"] = ragdolls;
  state.counters["bodies"] = ragdolls * 10;
  state.counters["joints"] = static_cast<double>(physics.jointCount());
  state.counters["contact_pairs"] = static_cast<double>(physics.activePairCount());
  world.reset();
}
BENCHMARK(BM_RagdollsPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
