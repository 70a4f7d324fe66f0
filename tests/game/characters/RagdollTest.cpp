// Ragdolls: the controller switches its bodies between kinematic and
// simulated (colliders with them); the activator copies the animated pose
// onto the hidden ragdoll copy, swaps the two once and pushes the ragdoll.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/characters/RagdollActivator.h"
#include "game/characters/RagdollController.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Returns the new object so that a chain can be built by passing the last result as the next
// parent, as Chain does.
SceneObject* Child(SceneObject* parent, const char* name) {
  SceneObject* o = SceneObject::Create(name);
  o->transform().SetParent(&parent->transform(), false);
  return o;
}

class Ragdolls : public ::testing::Test {
 protected:
  // Declared before the objects because members are initialized in this order, so the world exists
  // when their initializers run.
  testing_support::TestWorld tw;
  SceneObject* model = SceneObject::Create("Model");
  std::vector<Rigidbody*> bodies;

  // Keeps the model off while the skeleton is put together, so the controller first becomes active
  // with the whole hierarchy in place. Call it once per case, since bodies is only added to.
  RagdollController* Build() {
    model->SetActive(false);
    SceneObject* hips = Child(model, "Hips");
    SceneObject* head = Child(hips, "Head");
    head->transform().SetLocalPosition(Vector3(0, 1.5f, 0));
    for (SceneObject* part : {hips, head}) {
      // The collider sits on the same object as its body, because the cases reach it through the
      // body's own GetComponent.
      part->AddComponent<BoxCollider>();
      bodies.push_back(part->AddComponent<Rigidbody>());
    }
    // Inactive at creation: not part of the ragdoll.
    SceneObject* prop = Child(model, "Prop");
    // Left out of bodies on purpose. If the controller also took inactive parts, it would report
    // three bodies instead of two.
    prop->AddComponent<Rigidbody>();
    prop->SetActive(false);
    auto* r = model->AddComponent<RagdollController>();
    model->SetActive(true);
    return r;
  }
};

TEST_F(Ragdolls, CollectsTheActiveBodiesAndStartsAnimated) {
  RagdollController* r = Build();
  ASSERT_EQ(r->rigidbodies.size(), 2u);
  for (Rigidbody* b : bodies) {
    EXPECT_TRUE(b->isKinematic);
    EXPECT_FALSE(b->GetComponent<Collider>()->enabled());
  }
}

TEST_F(Ragdolls, ToggledOnTheBodiesFallAndTheirCollidersWork) {
  RagdollController* r = Build();
  // Time passes before the toggle to show that gravity does not move a kinematic body. Without
  // this, the later fall would not prove that the toggle caused it.
  tw.Step(10);
  EXPECT_FLOAT_EQ(bodies[0]->transform().position().y, 0) << "kinematic bodies stay where the animation puts them";
  r->ToggleRagdoll(true);
  for (Rigidbody* b : bodies) {
    EXPECT_FALSE(b->isKinematic);
    EXPECT_TRUE(b->GetComponent<Collider>()->enabled());
  }
  tw.Step(20);
  // A threshold instead of an exact height, so the result does not hang on how the fall is
  // integrated.
  EXPECT_LT(bodies[0]->transform().position().y, -0.1f);
  r->ToggleRagdoll(false);
  for (Rigidbody* b : bodies) EXPECT_TRUE(b->isKinematic);
}

// An animated skeleton and its ragdoll copy (hidden at creation) under one root.
class Activators : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  SceneObject* root = SceneObject::Create("Character");
  SceneObject* original = Child(root, "Model");
  SceneObject* ragdoll = Child(root, "Ragdoll");
  std::vector<SceneObject*> animatedBones;
  std::vector<SceneObject*> ragdollBones;
  Rigidbody* pushed = nullptr;
  RagdollActivator* activator = nullptr;
  int activations = 0;

  // Needs at least one ragdoll bone, because the first one gets the pushed body. The root stays
  // off until the activator's fields are set, so it never becomes active half configured.
  void Build(int ragdollBoneCount = 3) {
    root->SetActive(false);
    Chain(original, 3, animatedBones);
    Chain(ragdoll, ragdollBoneCount, ragdollBones);
    pushed = ragdollBones[0]->AddComponent<Rigidbody>();
    // With mass 2 and no gravity, the velocity after the push is just the impulse divided by 2,
    // with nothing else mixed in.
    pushed->mass = 2;
    pushed->useGravity = false;
    // Hidden before the root is switched on, so the activator has to find these bones while they
    // are inactive.
    ragdoll->SetActive(false);
    activator = root->AddComponent<RagdollActivator>();
    activator->originalParent = original;
    activator->ragdollParent = ragdoll;
    activator->ragdollRigidBody = pushed;
    activator->originalBonesRoot = &animatedBones[0]->transform();
    activator->ragdollBonesRoot = &ragdollBones[0]->transform();
    activator->onActivateRagdoll.AddListener([this] { ++activations; });
    root->SetActive(true);
    // The animation's pose at the moment of death.
    for (int i = 0; i < 3; ++i) {
      // Set after activation, so a pose remembered when the bones were collected would not match.
      // Each bone gets its own values, which makes a wrong pairing visible: bone 1 is at (0, 2,
      // 0.5), bone 2 at (0, 3, 1).
      animatedBones[i]->transform().SetLocalPosition(Vector3(0, 1.0f + i, 0.5f * i));
      animatedBones[i]->transform().SetLocalRotation(Quaternion::Euler(10.0f * i, 20, 0));
    }
  }
  // The first bone hangs from parent and each later one from the bone before it, giving a single
  // line of descendants. The parent is read from out before the new bone is appended.
  static void Chain(SceneObject* parent, int n, std::vector<SceneObject*>& out) {
    for (int i = 0; i < n; ++i) out.push_back(Child(i == 0 ? parent : out.back(), ("Bone" + std::to_string(i)).c_str()));
  }
};

TEST_F(Activators, CollectTheHiddenRagdollsBonesToo) {
  Build();
  EXPECT_EQ(activator->originalBonesTransforms.size(), 3u);
  ASSERT_EQ(activator->ragdollBonesTransforms.size(), 3u);
  EXPECT_EQ(activator->ragdollBonesTransforms[0], &ragdollBones[0]->transform()) << "the root comes first";
  EXPECT_EQ(activator->RagdoolTransform(), &ragdollBones[0]->transform());
}

TEST_F(Activators, CopyThePoseSwapTheModelsAndPushTheRagdollUpOnce) {
  Build();
  activator->ActivateRagdoll();
  // Local values are compared, since the two skeletons hang from different parents. Positions must
  // match exactly, while rotations may differ by rounding: a dot product near 1 means the same
  // orientation.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ragdollBones[i]->transform().localPosition(), animatedBones[i]->transform().localPosition()) << i;
    EXPECT_TRUE(Quaternion::Dot(ragdollBones[i]->transform().localRotation(),
                                animatedBones[i]->transform().localRotation()) > 0.99999f)
        << i;
  }
  EXPECT_FALSE(original->activeSelf());
  EXPECT_TRUE(ragdoll->activeSelf());
  // 15 × 10 upward on a body of mass 2.
  EXPECT_EQ(pushed->velocity(), Vector3(0, 75, 0));
  EXPECT_EQ(activations, 1);

  // A second push would add to the first and give 150, and a second swap would raise the count to
  // 2.
  activator->ActivateRagdoll();
  EXPECT_EQ(activations, 1) << "the ragdoll is switched on once";
  EXPECT_EQ(pushed->velocity(), Vector3(0, 75, 0));
}

struct Push {
  const char* name;
  // Wraps the call so that overloads with different arguments, and a message sent by name, fit one
  // table.
  std::function<void(RagdollActivator&)> activate;
  Vector3 velocity;  // of the body of mass 2
};
void PrintTo(const Push& c, std::ostream* os) { *os << c.name; }

class Pushes : public Activators, public ::testing::WithParamInterface<Push> {};

// The defaults are changed after Build, so they must be read when the ragdoll is activated. The
// expected speed is force × 10 / 2: the default 4 gives 20, a given force of 1 gives 5.
TEST_P(Pushes, UseTheDefaultsForWhatIsNotGiven) {
  Build();
  activator->defaultForce = 4;
  activator->defaultForceDir = Vector3(1, 0, 0);
  GetParam().activate(*activator);
  EXPECT_EQ(pushed->velocity(), GetParam().velocity);
}

INSTANTIATE_TEST_SUITE_P(
    Overloads, Pushes,
    ::testing::Values(Push{"Defaults", [](RagdollActivator& a) { a.ActivateRagdoll(); }, Vector3(20, 0, 0)},
                      Push{"DirectionOnly", [](RagdollActivator& a) { a.ActivateRagdoll(Vector3(0, 0, 1)); }, Vector3(0, 0, 20)},
                      Push{"ForceOnly", [](RagdollActivator& a) { a.ActivateRagdoll(1.0f); }, Vector3(5, 0, 0)},
                      Push{"Both", [](RagdollActivator& a) { a.ActivateRagdoll(Vector3(0, 1, 0), 2.0f); }, Vector3(0, 10, 0)},
                      Push{"FromADesignerHook", [](RagdollActivator& a) { a.sceneObject().SendMessage("ActivateRagdoll", 3.0f); },
                           Vector3(15, 0, 0)}),
    testing_support::ByName());

TEST_F(Activators, PutTheRagdollWhereTheModelStands) {
  Build();
  // The ragdoll is a sibling of the model and does not move along with it, so the placement has to
  // be copied at activation.
  original->transform().SetLocalPosition(Vector3(2.5f, 0, 1));
  original->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
  activator->ActivateRagdoll();
  EXPECT_EQ(ragdoll->transform().position(), original->transform().position());
  EXPECT_GT(Quaternion::Dot(ragdoll->transform().rotation(), original->transform().rotation()), 0.99999f);
}

TEST_F(Activators, ShorterRagdollsCopyOnlyThePairsThatExist) {
  // Two ragdoll bones face three animated ones, so the third has no partner. Bone 1 still receives
  // its pose, (0, 1 + 1, 0.5 × 1).
  Build(2);
  activator->ActivateRagdoll();
  EXPECT_EQ(ragdollBones[1]->transform().localPosition(), Vector3(0, 2, 0.5f));
  EXPECT_TRUE(ragdoll->activeSelf());
}

}  // namespace
