// Keys bound to scene objects, components and events switch them while the game runs.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/LogCapture.h"
#include "engine/scene/SceneObject.h"
#include "game/core/ToggleManager.h"
#include "tests/support/TestWorld.h"

using engine::KeyCode;
using engine::SceneObject;

namespace {

// Feeds scripted key presses to a toggle manager and checks what its bindings do to objects,
// behaviours, animators and events. Each test adds bindings to the manager's public lists, presses
// a key for one frame and looks at the target. Bindings are read while the world steps, so they
// can be added after the manager exists. Probe is an empty behaviour that offers nothing but an
// enabled flag to flip.
class Probe : public engine::Behaviour {};

class ToggleManagerTest : public ::testing::Test {
 protected:
  ToggleManager* Make() { return SceneObject::Create("Toggles")->AddComponent<ToggleManager>(); }
  // One frame with the key going down, one with it up again.
  void Press(KeyCode key) {
    tw.input->SetKey(key, true);
    tw.Step();
    // The release needs a frame of its own; otherwise a second Press of the same key would look
    // like one long hold and not act.
    tw.input->SetKey(key, false);
    tw.Step();
  }
  testing_support::TestWorld tw;
};

TEST_F(ToggleManagerTest, SceneObjectKeyDeactivatesThenReactivates) {
  ToggleManager* toggles = Make();
  SceneObject* target = SceneObject::Create("Target");
  toggles->sceneObjectsBindings.push_back({target, KeyCode::T});
  Press(KeyCode::T);
  EXPECT_FALSE(target->activeSelf());
  Press(KeyCode::T);
  EXPECT_TRUE(target->activeSelf());
}

TEST_F(ToggleManagerTest, HeldKeyActsOnlyOnTheFrameItWentDown) {
  ToggleManager* toggles = Make();
  SceneObject* target = SceneObject::Create("Target");
  toggles->sceneObjectsBindings.push_back({target, KeyCode::T});
  tw.input->SetKey(KeyCode::T, true);
  // The key stays down for all five frames, but only the first of them counts as a press.
  tw.Step(5);
  EXPECT_FALSE(target->activeSelf());
}

TEST_F(ToggleManagerTest, ScriptKeyFlipsTheEnabledFlag) {
  ToggleManager* toggles = Make();
  Probe* probe = SceneObject::Create("Target")->AddComponent<Probe>();
  // This kind of binding changes the component's enabled flag and not the active state of its
  // object.
  toggles->scriptsBindings.push_back({probe, KeyCode::E});
  Press(KeyCode::E);
  EXPECT_FALSE(probe->enabled());
  Press(KeyCode::E);
  EXPECT_TRUE(probe->enabled());
}

TEST_F(ToggleManagerTest, AnimationKeySetsItsTrigger) {
  ToggleManager* toggles = Make();
  auto* animator = SceneObject::Create("Dancer")->AddComponent<engine::Animator>();
  engine::LoadErrors errors;
  // A minimal controller: it rests in Idle and moves to Wave only when the Wave trigger is set, so
  // the state name reveals whether the trigger arrived. Both clips loop, and Wave has no
  // transition out, so the animator stays there.
  animator->controller = engine::AnimatorController::Parse(nlohmann::json::parse(R"({
      "parameters": [{"name": "Wave", "type": "Trigger"}],
      "clips": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Wave", "length": 1, "loop": true}],
      "defaultState": "Idle",
      "states": [{"name": "Idle", "clip": "Idle", "transitions": [{"to": "Wave", "conditions": [{"parameter": "Wave", "mode": "If"}]}]},
                 {"name": "Wave", "clip": "Wave"}]})"),
                                                           "Dancer", errors);
  // Stops here if the controller did not parse, since the later state checks would then say
  // nothing about the key.
  ASSERT_TRUE(errors.empty());
  ToggleManager::AnimationBinding<engine::Ref<engine::Animator>> binding;
  binding.component = animator;
  binding.keyCode = KeyCode::W;
  binding.parameter = "Wave";
  toggles->animationBindings.push_back(binding);
  // The animator needs a frame to enter its default state before the key is pressed.
  tw.Step();
  ASSERT_EQ(animator->currentStateName(), "Idle");
  Press(KeyCode::W);
  EXPECT_EQ(animator->currentStateName(), "Wave");
}

TEST_F(ToggleManagerTest, EveryBindingOfASharedKeyActs) {
  ToggleManager* toggles = Make();
  SceneObject* target = SceneObject::Create("Target");
  int calls = 0;
  toggles->sceneObjectsBindings.push_back({target, KeyCode::Space});
  // The list is sized first and its entries are filled in place, so the references taken in the
  // loop stay valid.
  toggles->eventsBindings.resize(2);
  for (auto& b : toggles->eventsBindings) {
    b.keyCode = KeyCode::Space;
    // The listener holds calls by reference, so the counter has to outlive every press made in
    // this test.
    b.component.AddListener([&] { ++calls; });
  }
  Press(KeyCode::Space);
  EXPECT_FALSE(target->activeSelf());
  // Both events share Space with the object binding, so one press adds two calls and also hides
  // the target.
  EXPECT_EQ(calls, 2);
  // No binding uses A, so the count must not move.
  Press(KeyCode::A);
  EXPECT_EQ(calls, 2);
}

TEST_F(ToggleManagerTest, BindingWithoutTargetReportsAndSkipsTheRestOfTheFrame) {
  ToggleManager* toggles = Make();
  SceneObject* later = SceneObject::Create("Later");
  // The entry without a target comes first on purpose, because the error has to keep the second
  // entry from being handled in that frame.
  toggles->sceneObjectsBindings.push_back({nullptr, KeyCode::K});
  toggles->sceneObjectsBindings.push_back({later, KeyCode::K});
  engine::LogCapture log;
  Press(KeyCode::K);
  // Later is bound to the same key and would be inactive if handling had gone on past the error.
  EXPECT_TRUE(later->activeSelf());
  // The message names the list and the index, which leads straight to the entry that needs a
  // target.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "sceneObjectsBindings[0] has no target"));
}

}  // namespace
