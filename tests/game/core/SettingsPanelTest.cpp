// The settings panel: it opens and closes, and its vibration switch keeps
// the player's choice across launches and says which it is.
#include <gtest/gtest.h>

#include "engine/platform/Haptics.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/HapticsToggleButton.h"
#include "game/core/PanelToggleButton.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Drives a vibration switch and a panel-opening button through simulated presses and checks the
// results in the haptics state, the label, the face colour and the stored preference. The haptics
// state is global, so the fixture resets it on both sides of each test. Objects are built
// inactive, wired, activated and stepped once before they are pressed.
class SettingsPanel : public ::testing::Test {
 protected:
  void SetUp() override { Haptics::Reset(); }
  void TearDown() override { Haptics::Reset(); }
  // A switch as the panel holds it: a button with its label.
  HapticsToggleButton* MakeSwitch() {
    SceneObject* obj = RectTransform::CreateObject("Vibration");
    // The components are added while the object is inactive, so button, label and face are already
    // set when activation brings the switch to life.
    obj->SetActive(false);
    auto* button = obj->AddComponent<Button>();
    auto* sw = obj->AddComponent<HapticsToggleButton>();
    sw->button = button;
    sw->label = RectTransform::CreateObject("Label", &obj->transform())->AddComponent<Text>();
    sw->face = obj->AddComponent<Image>();
    obj->SetActive(true);
    // One frame lets the switch start, after which its label shows the current choice.
    tw.Step();
    return sw;
  }
  testing_support::TestWorld tw;
};

TEST_F(SettingsPanel, SwitchTurnsVibrationOffAndOnAndKeepsTheChoice) {
  HapticsToggleButton* sw = MakeSwitch();
  EXPECT_TRUE(Haptics::hapticsActive());
  EXPECT_EQ(sw->label->text(), "VIBRATION: ON");
  sw->button->Press();
  EXPECT_FALSE(Haptics::hapticsActive());
  EXPECT_EQ(sw->label->text(), "VIBRATION: OFF");
  EXPECT_EQ(sw->face->color, sw->offColor);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(PreferenceStore::Current().GetInt("haptics", -1), 0);
  sw->button->Press();
  EXPECT_TRUE(Haptics::hapticsActive());
  EXPECT_EQ(sw->label->text(), "VIBRATION: ON");
  EXPECT_EQ(sw->face->color, sw->onColor);
  EXPECT_EQ(PreferenceStore::Current().GetInt("haptics", -1), 1);
}

TEST_F(SettingsPanel, StoredChoiceFromAnEarlierLaunchIsAppliedAndShown) {
  // The preference must be written before the switch is made, because the switch picks it up while
  // starting and no press follows.
  PreferenceStore::Current().SetInt("haptics", 0);
  HapticsToggleButton* sw = MakeSwitch();
  EXPECT_FALSE(Haptics::hapticsActive());
  EXPECT_EQ(sw->label->text(), "VIBRATION: OFF");
  EXPECT_EQ(sw->face->color, sw->offColor);
}

TEST_F(SettingsPanel, ButtonOpensThePanelAndASecondClickClosesIt) {
  SceneObject* panel = RectTransform::CreateObject("Settings Panel");
  panel->SetActive(false);
  SceneObject* obj = RectTransform::CreateObject("Settings");
  obj->SetActive(false);
  auto* button = obj->AddComponent<Button>();
  auto* open = obj->AddComponent<PanelToggleButton>();
  open->button = button;
  open->panel = panel;
  obj->SetActive(true);
  tw.Step();
  // The panel starts inactive, so the first press has to show it and the second hide it.
  button->Press();
  EXPECT_TRUE(panel->activeSelf());
  button->Press();
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
