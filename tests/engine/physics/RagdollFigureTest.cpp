// The shipped figure as a ragdoll: its bodies start kinematic (following the
// animation), and once simulated the figure falls onto the floor with every
// joint holding its parts together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Spawner.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/LayerMask.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

class RagdollFigure : public ::testing::Test, public physics_test::PhysicsFixture {
 protected:
  SceneObject* figure = nullptr;
  void SetUp() override {
    ProjectSettings::LoadAndNameLayers();
    SceneObject* floor = Make("Floor", Vector3(0, -0.5f, 0));
    Box(floor, Vector3(20, 1, 20));
    LoadErrors errors;
    SceneObject* original = AssetDatabase::Get().LoadTemplate("templates/characters/Figure.json", &errors);
    ASSERT_TRUE(original) << errors[0].ToString();
    figure = Spawn(*original);
  }
  // The world point where a joint holds its own object, and where it holds the connected one.
  static std::pair<Vector3, Vector3> JointEnds(const Joint& j) {
    const Transform& own = j.transform();
    const Transform& other = j.connectedBody->transform();
    return {own.position() + own.rotation() * j.restPositionOwn, other.position() + other.rotation() * j.restPositionOther};
  }
};

TEST_F(RagdollFigure, StartsKinematicWithItsCollidersOffOnTheRagdollLayer) {
  auto bodies = figure->GetComponentsInChildren<Rigidbody>();
  ASSERT_GE(bodies.size(), 9u);
  for (Rigidbody* rb : bodies) {
    EXPECT_TRUE(rb->isKinematic) << rb->sceneObject().name();
    EXPECT_EQ(LayerMask::LayerToName(rb->sceneObject().layer()), "Ragdoll");
    auto* collider = rb->GetComponent<Collider>();
    ASSERT_TRUE(collider) << rb->sceneObject().name();
    EXPECT_FALSE(collider->enabled());
  }
}

TEST_F(RagdollFigure, FallsWhenSimulatedAndItsJointsHold) {
  StepPhysics(2);
  // As the game switches a character to its ragdoll: the animation stops first.
  figure->GetComponent<Animator>()->SetEnabled(false);
  for (Rigidbody* rb : figure->GetComponentsInChildren<Rigidbody>()) {
    rb->isKinematic = false;
    rb->GetComponent<Collider>()->SetEnabled(true);
  }
  StepPhysics();  // the bodies are simulated from this step on
  // A push backwards at the chest, as a hit would give.
  figure->transform().Find("Hips/Torso")->GetComponent<Rigidbody>()->AddForce(Vector3(0, 0, -6), ForceMode::Impulse);
  auto joints = figure->GetComponentsInChildren<Joint>();
  ASSERT_EQ(joints.size(), 8u);
  float worstGap = 0;
  for (int i = 0; i < 150; ++i) {
    StepPhysics();
    for (Joint* j : joints) {
      auto [a, b] = JointEnds(*j);
      worstGap = std::max(worstGap, (a - b).magnitude());
    }
  }
  EXPECT_EQ(tw.world.System<PhysicsWorld>().jointCount(), 8u);
  EXPECT_LT(worstGap, 0.07f);  // a loose joint drifts apart by far more
  const Transform* head = figure->transform().Find("Hips/Torso/Head");
  EXPECT_LT(head->position().y, 0.8f);   // it fell over (the head stood at 1.6)
  EXPECT_GT(head->position().y, -0.05f);  // onto the floor, not through it
}

}  // namespace
