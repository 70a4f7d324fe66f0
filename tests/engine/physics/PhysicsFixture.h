#pragma once
// A test world with helpers to place colliders and bodies, stepping one
// physics step per frame.
#include <string>
#include <utility>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

namespace physics_test {

// The trigger reports a volume's object gets, as letters: E(nter), S(tay), X (exit).
class ReportLog : public engine::Behaviour {
 public:
  std::string log;
  void OnTriggerEnter(engine::Collider&) override { log += 'E'; }
  void OnTriggerStay(engine::Collider&) override { log += 'S'; }
  void OnTriggerExit(engine::Collider&) override { log += 'X'; }
  std::string Take() { return std::exchange(log, {}); }
};

class PhysicsFixture {
 public:
  testing_support::TestWorld tw;

  // Exactly one physics step per call (frames of the fixed step length).
  void StepPhysics(int steps = 1) {
    for (int i = 0; i < steps; ++i) tw.world.Step(tw.world.time().fixedDeltaTime);
  }

  engine::SceneObject* Make(const std::string& name, const engine::Vector3& pos) {
    engine::SceneObject* o = tw.world.CreateObject(name);
    o->transform().SetPosition(pos);
    return o;
  }

  engine::BoxCollider* Box(engine::SceneObject* o, const engine::Vector3& size, bool trigger = false) {
    auto* b = o->AddComponent<engine::BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    // Shape fields set after OnEnable are picked up at the next step; queries
    // in tests often come first.
    b->SetEnabled(false);
    b->SetEnabled(true);
    return b;
  }

  engine::Rigidbody* Body(engine::SceneObject* o, bool kinematic) {
    auto* rb = o->AddComponent<engine::Rigidbody>();
    rb->isKinematic = kinematic;
    return rb;
  }
};

}  // namespace physics_test
