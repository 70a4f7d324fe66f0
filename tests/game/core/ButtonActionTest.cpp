// ButtonAction: Execute runs on the button's clicks while the action is enabled.
#include <gtest/gtest.h>

#include "engine/data/Reflect.h"
#include "game/core/ButtonAction.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Counts the calls of Execute, so the tests can tell which presses of a Button reach the action.
// One test sets the button field before the object comes to life and then toggles the action; the
// other leaves the field empty.
class CountingAction : public ButtonAction {
 public:
  int runs = 0;
  void Execute() override { ++runs; }
};

TEST(ButtonActionTest, ExecuteFollowsClicksOnlyWhileEnabled) {
  testing_support::TestWorld tw;
  SceneObject* o = SceneObject::Create("Button");
  // Kept inactive while the components are added, so that the button field is set before the
  // action is enabled and wires itself.
  o->SetActive(false);
  Button* button = o->AddComponent<Button>();
  auto* action = o->AddComponent<CountingAction>();
  action->button = button;
  o->SetActive(true);
  button->Press();
  EXPECT_EQ(action->runs, 1);
  action->SetEnabled(false);
  button->Press();
  EXPECT_EQ(action->runs, 1);
  action->SetEnabled(true);
  button->Press();
  EXPECT_EQ(action->runs, 2);
}

TEST(ButtonActionTest, WithoutAButtonSetNothingIsWiredAndTheObjectGetsOne) {
  testing_support::TestWorld tw;
  SceneObject* o = SceneObject::Create("Action");
  auto* action = o->AddComponent<CountingAction>();
  Button* made = o->GetComponent<Button>();
  ASSERT_NE(made, nullptr);
  made->Press();
  // The object was active when the action was added, so the action came to life with an empty
  // button field. The Button it brought along exists but has no link to Execute.
  EXPECT_EQ(action->runs, 0);
  action->Execute();  // the base class's own action is empty; this one counts
  EXPECT_EQ(action->runs, 1);
}

}  // namespace
