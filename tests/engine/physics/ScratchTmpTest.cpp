/*
 * Prints the trigger reports a volume receives while two kinematic actors enter it together and
 * one of them leaves, for comparison by eye, since nothing is asserted. RunVariant builds a fresh
 * scene for each variant and reads its number as two independent switches. L2 gathers the reports
 * of a step in a string, which is printed and cleared before the next step.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsFixture.h"
using namespace engine;
using physics_test::PhysicsFixture;
namespace {
class L2 : public Behaviour {
 public:
  std::string s;
  void OnTriggerEnter(Collider& c) override { s += "E" + c.sceneObject().name() + " "; }
  void OnTriggerStay(Collider& c) override { s += "S" + c.sceneObject().name() + " "; }
  void OnTriggerExit(Collider& c) override { s += "X" + c.sceneObject().name() + " "; }
};
void RunVariant(int variant) {
  PhysicsFixture f;
  SceneObject* volume = f.Make("Volume", {0, 0, 0});
  f.Box(volume, {2, 2, 2}, true);
  auto* vl = volume->AddComponent<L2>();
  auto actor = [&](const char* n) {
    SceneObject* o = f.tw.world.CreateObject(n);
    o->transform().SetPosition({100, 0, 0});
    // Bit 0 picks the order of components: Rigidbody first when set, collider first otherwise.
    if (variant & 1) {
      auto* rb = o->AddComponent<Rigidbody>(); rb->isKinematic = true; rb->useGravity = false;
      o->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    } else {
      o->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
      auto* rb = o->AddComponent<Rigidbody>(); rb->isKinematic = true; rb->useGravity = false;
    }
    return o;
  };
  SceneObject* a = actor("A");
  SceneObject* b = actor("B");
  // Bit 1 adds a step with both actors still outside at x = 100; without it, the first step
  // already finds them in the volume.
  if (variant & 2) f.StepPhysics();
  a->transform().SetPosition({0, 0, 0});
  b->transform().SetPosition({0, 0, 0});
  for (int i = 0; i < 3; ++i) { f.StepPhysics(); printf("v%d in %d: %s\n", variant, i, vl->s.c_str()); vl->s.clear(); }
  a->transform().SetPosition({100, 0, 0});
  for (int i = 0; i < 4; ++i) { f.StepPhysics(); printf("v%d out %d: %s\n", variant, i, vl->s.c_str()); vl->s.clear(); }
}
TEST(Scratch, Variants) { for (int v = 0; v < 4; ++v) RunVariant(v); }
}
