// Content can build a whole character: every character component is
// registered under its own name with its designer-set fields, and a spawned
// copy's references point into the copy.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/LoadError.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Spawner.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/platform/LogCapture.h"
#include "game/characters/CharacterMoveWithPlatform.h"
#include "game/characters/CharacterTriggerController.h"
#include "game/characters/FighterAnimationController.h"
#include "game/characters/RagdollActivator.h"
#include "game/characters/RagdollController.h"
#include "tests/game/characters/CharacterFixture.h"
#include "tests/support/CaseName.h"

using namespace engine;

namespace {

// Character templates are read from JSON, spawned into a test world and checked by looking parts
// up from the copy's own root. The path is the same throughout: set the asset root, call
// LoadTemplate with a LoadErrors list, Spawn the result, then compare the copy's references with
// what Find and GetComponent return. The first test writes its own template, and the others read
// the templates the application ships. Registering TestMotor with CharacterMotor as its base lets
// the JSON name that type and put it in the controller's motor list.
TypeRegistration<TestMotor> motorType("TestMotor", [](auto& t) { t.template Base<CharacterMotor>(); });

// References are written as a path from the template's root object plus a component type;
// originalParent and ragdollParent name the object alone. Two parts are called Hips, so only the
// full path tells Fighter/Model/Hips from Fighter/Ragdoll/Hips. The root's components refer to
// children that appear later in the text, so references can't be resolved strictly in reading
// order.
constexpr const char* kCharacter = R"({
  "name": "Fighter",
  "components": [
    {"type": "TestMotor"},
    {"type": "CharacterMoveWithPlatform", "activePlatform": null},
    {"type": "AICharacterController", "character": {"object": "Fighter/Model", "component": "Transform"},
     "animation": {"object": "Fighter/Model", "component": "FighterAnimationController"},
     "moveSpeed": 4, "rotationSpeed": 7,
     "motors": [{"object": "Fighter", "component": "TestMotor"}]},
    {"type": "RagdollActivator", "defaultForce": 20, "defaultForceDir": [0, 0, 1],
     "originalParent": {"object": "Fighter/Model"}, "ragdollParent": {"object": "Fighter/Ragdoll"},
     "ragdollRigidBody": {"object": "Fighter/Ragdoll/Hips", "component": "Rigidbody"},
     "originalBonesRoot": {"object": "Fighter/Model/Hips", "component": "Transform"},
     "ragdollBonesRoot": {"object": "Fighter/Ragdoll/Hips", "component": "Transform"}}
  ],
  "children": [
    {"name": "Model", "components": [{"type": "Animator"}, {"type": "FighterAnimationController"}, {"type": "RagdollController"}],
     "children": [{"name": "Hips", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}]}]},
    {"name": "Ragdoll", "active": false, "children": [{"name": "Hips", "components": [{"type": "Rigidbody"}]}]},
    {"name": "Detect", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 12},
                                      {"type": "CharacterTriggerController", "triggerType": "Detect"}]}
  ]
})";

class CharacterContent : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  testing_support::TempDir assets;
  // The temporary directory becomes the asset root, so the relative path given to LoadTemplate
  // finds the file the test has just written.
  void SetUp() override { AssetDatabase::Get().SetRoot(assets.path()); }
};

TEST_F(CharacterContent, ATemplateBuildsAWiredCharacter) {
  assets.Write("templates/Fighter.json", kCharacter);
  LoadErrors errors;
  auto original = SceneLoader::LoadTemplate("templates/Fighter.json", errors);
  // The message after << is evaluated only when the assertion fails, so front() isn't called on an
  // empty list.
  ASSERT_TRUE(errors.empty()) << errors.front().ToString();
  // Every lookup below starts from the copy. A reference still aimed at the template would be a
  // different pointer and fail the comparison.
  SceneObject* copy = Spawn(*original);
  Transform& root = copy->transform();

  auto* c = copy->GetComponent<AICharacterController>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->character, root.Find("Model"));
  EXPECT_EQ(c->Animation(), root.Find("Model")->GetComponent<FighterAnimationController>());
  EXPECT_FLOAT_EQ(c->moveSpeed, 4);
  EXPECT_FLOAT_EQ(c->rotationSpeed, 7);
  // The size is asserted first because indexing an empty list below would be undefined.
  ASSERT_EQ(c->motors.size(), 1u);
  EXPECT_EQ(c->motors[0], copy->GetComponent<TestMotor>());
  // Nothing in the JSON gives the controller its platform component. The match shows that it gets
  // hold of the one on its own object, and the Animator check below does the same for the
  // animation controller.
  EXPECT_EQ(c->moveWithPlatform(), copy->GetComponent<CharacterMoveWithPlatform>());
  EXPECT_EQ(c->Animation()->Animator(), root.Find("Model")->GetComponent<Animator>());

  auto* sensor = root.Find("Detect")->GetComponent<CharacterTriggerController>();
  ASSERT_NE(sensor, nullptr);
  EXPECT_EQ(sensor->triggerType, CharacterTriggerType::Detect);
  // The 12 is set on the SphereCollider, not on the sensor, so Radius() has to read it from the
  // collider beside it.
  EXPECT_FLOAT_EQ(sensor->Radius(), 12);

  // Only Model/Hips counts: the other Rigidbody hangs under Ragdoll, a sibling of Model, and so
  // lies outside this controller's branch.
  EXPECT_EQ(root.Find("Model")->GetComponent<RagdollController>()->rigidbodies.size(), 1u);

  auto* activator = copy->GetComponent<RagdollActivator>();
  EXPECT_FLOAT_EQ(activator->defaultForce, 20);
  EXPECT_EQ(activator->defaultForceDir, Vector3(0, 0, 1));
  EXPECT_EQ(activator->originalParent, &root.Find("Model")->sceneObject());
  EXPECT_EQ(activator->ragdollParent, &root.Find("Ragdoll")->sceneObject());
  // Ragdoll is inactive in the template, yet both the stored reference and Find must reach the
  // parts below it.
  EXPECT_EQ(activator->ragdollRigidBody, root.Find("Ragdoll/Hips")->GetComponent<Rigidbody>());
  // The JSON has no such list. Each bones root is a Hips without children, which leaves one entry.
  EXPECT_EQ(activator->ragdollBonesTransforms.size(), 1u);
}

TEST(ShippedCharacter, TheAICharacterTemplateIsWiredToItsFigure) {
  testing_support::TestWorld tw;
  // This test needs the shipped files, so it uses its own world instead of the fixture that points
  // the asset root at a temporary directory.
  AssetDatabase::Get().SetRoot(Application::assetsPath());
  LoadErrors errors;
  auto original = SceneLoader::LoadTemplate("templates/characters/AICharacter.json", errors);
  ASSERT_TRUE(errors.empty()) << errors.front().ToString();
  SceneObject* copy = Spawn(*original);
  auto* c = copy->GetComponent<AICharacterController>();
  ASSERT_NE(c, nullptr);
  Transform* model = copy->transform().Find("Model");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(c->character, model);
  ASSERT_NE(c->Animation(), nullptr);
  // The owning objects are compared, so a controller placed on the root or on a deeper part would
  // fail.
  EXPECT_EQ(&c->Animation()->sceneObject(), &model->sceneObject());
  EXPECT_NE(c->Animation()->Animator(), nullptr) << "the animation controller sits beside the figure's animator";
  EXPECT_NE(model->GetComponent<RagdollController>(), nullptr);
  EXPECT_NE(model->Find("Hips/Torso/Head"), nullptr);
}

// Every animator of a shipped character finds the parts its clips move:
// a clip aimed at a figure but played on a stand-in model (or a renamed
// part) leaves the character still and warns once per part.
class ShippedModel : public ::testing::TestWithParam<std::string> {
 protected:
  testing_support::TestWorld tw;
};

TEST_P(ShippedModel, AnimatesOnlyPartsItHas) {
  AssetDatabase::Get().SetRoot(Application::assetsPath());
  LoadErrors errors;
  auto original = SceneLoader::LoadTemplate(GetParam(), errors);
  ASSERT_TRUE(errors.empty()) << errors.front().ToString();
  SceneObject* copy = Spawn(*original);
  // Capture starts after loading and spawning, so the warning count at the end covers only what
  // playing the clips logs.
  LogCapture log;
  std::size_t posed = 0;
  for (Animator* animator : copy->GetComponentsInChildren<Animator>(true)) {
    // Animators without a controller are passed over, as are states without a clip or curves. The
    // posed count at the end stops a template from passing because everything was skipped.
    if (!animator->runtimeAnimatorController()) continue;
    const RuntimeAnimatorController& controller = *animator->runtimeAnimatorController();
    for (const auto& state : controller.definition().states) {
      const AnimationClip* clip = controller.ResolveClip(state.clipIndex);
      if (!clip || clip->curves.empty()) continue;
      // Each state is played and evaluated at once, so a missing part has its chance to warn while
      // the log is being captured.
      animator->Play(state.name, 0.35f);
      animator->Evaluate(0);
      for (const auto& curve : clip->curves) {
        // A curve with an empty path names no child part, so it needs no lookup.
        EXPECT_TRUE(curve.path.empty() || animator->transform().Find(curve.path))
            << animator->sceneObject().Path() << " " << state.name << ": " << curve.path;
        // Counts curves, not parts: three curves on one part add three.
        ++posed;
      }
    }
  }
  EXPECT_GT(posed, 0u) << "the character's model is posed by its clips";
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

// Test names may hold only letters, digits and underscores, so the template paths go through
// CaseName.
INSTANTIATE_TEST_SUITE_P(Templates, ShippedModel,
                         ::testing::Values("templates/levels/parts/Runner.json", "templates/levels/parts/Enemy.json",
                                           "templates/endgame/PlayerFighter.json", "templates/endgame/MeleeEnemy.json",
                                           "templates/endgame/RangedEnemy.json", "templates/characters/AICharacter.json"),
                         [](const auto& info) { return testing_support::CaseName(info.param); });

}  // namespace
