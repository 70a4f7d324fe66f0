// The power label counts to each new power at a constant rate and keeps its
// last value when the power drops to 0.
#include <gtest/gtest.h>

#include "engine/math/NumberText.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/runner/PowerController.h"
#include "game/runner/PowerUIController.h"
#include "tests/support/TestWorld.h"

namespace {

class PowerLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    power = engine::SceneObject::Create("Actor")->AddComponent<PowerController>();
    engine::SceneObject* labelObject = engine::SceneObject::Create("Label");
    text = labelObject->AddComponent<engine::Text>();
    label = labelObject->AddComponent<PowerUIController>();
    label->powerController = power;
    label->powerText = text;
    // With one second per count, a change of 10 moves the label by 10 a second.
    label->duration = 1;
  }
  // The parse result is dereferenced directly, so call this after a step has put a number in the
  // label.
  float Shown() const { return *engine::ParseFloat(text->text()); }

  testing_support::TestWorld tw;
  PowerController* power = nullptr;
  PowerUIController* label = nullptr;
  engine::Text* text = nullptr;
};

TEST_F(PowerLabelTest, ShowsThePowerBeforeTheFirstFrame) {
  power->power = 12;
  tw.Step();
  EXPECT_EQ(text->text(), "12");
}

TEST_F(PowerLabelTest, CountsFromTenToTwentyInTheDuration) {
  power->power = 10;
  tw.Step();
  power->AddPower(10);
  // Halfway is 10 + 10 * 0.5 = 15. One 0.05 s step is worth 0.5, so the 0.6 margin allows for
  // being one step off.
  tw.StepSeconds(0.5f, 0.05f);
  EXPECT_NEAR(Shown(), 15, 0.6f);
  EXPECT_NE(text->text(), "15");
  // This makes 1.1 s in all, past the one-second count, so the label must stop at 20 and not run
  // on to 21.
  tw.StepSeconds(0.6f, 0.05f);
  EXPECT_EQ(text->text(), "20");
  EXPECT_FLOAT_EQ(label->currentPower, 20);
}

TEST_F(PowerLabelTest, CountsDownAsWellAndANewChangeRestartsTheCount) {
  power->power = 30;
  tw.Step();
  power->AddPower(-20);
  tw.StepSeconds(0.5f, 0.05f);
  EXPECT_NEAR(Shown(), 20, 0.6f);
  // The label stands near 20 while the power is already 10, so the new target is 10 + 20 = 30,
  // reached within a fresh duration.
  power->AddPower(20);
  tw.StepSeconds(1.1f, 0.05f);
  EXPECT_EQ(text->text(), "30");
}

TEST_F(PowerLabelTest, PowerDroppingToZeroKeepsTheLastValue) {
  power->power = 12;
  tw.Step();
  power->AddPower(-12);
  tw.StepSeconds(1.5f);
  EXPECT_EQ(text->text(), "12");
}

TEST_F(PowerLabelTest, KillDoesNotTouchTheLabel) {
  power->power = 7;
  tw.Step();
  // Kill raises no update event, so the label gets no new target.
  power->Kill();
  tw.StepSeconds(1.5f);
  EXPECT_EQ(text->text(), "7");
}

TEST_F(PowerLabelTest, DisablingStopsTheCountWhereItStands) {
  power->power = 10;
  tw.Step();
  power->AddPower(10);
  tw.StepSeconds(0.5f, 0.05f);
  const std::string shown = text->text();
  // The count is half done here; left enabled, the next second would take it to 20.
  label->SetEnabled(false);
  tw.StepSeconds(1, 0.05f);
  EXPECT_EQ(text->text(), shown);
}

}  // namespace
