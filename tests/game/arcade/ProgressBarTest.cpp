// The progress bar: shown only while active, remembers its value, moves to a
// value with a short tween, and the timer controller drives it.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/arcade/ProgressBar.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class ProgressBarTest : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  SceneObject* root = RectTransform::CreateObject("Bar");
  SceneObject* content = RectTransform::CreateObject("Content", &root->transform());
  ProgressBar* bar = root->AddComponent<ProgressBar>();

  void SetUp() override { bar->content = &content->transform(); }
  Slider* AddSlider() {
    Slider* s = content->AddComponent<Slider>();
    bar->slider = s;
    return s;
  }
};

TEST_F(ProgressBarTest, AnInactiveBarStaysHiddenButRemembersItsValue) {
  Slider* slider = AddSlider();
  bar->UpdateState(true);
  EXPECT_FALSE(content->activeSelf());
  bar->SetValue(0.4f, true);
  EXPECT_FALSE(content->activeSelf());
  EXPECT_FLOAT_EQ(bar->Value(), 0.4f);
  bar->SetActive(true, true);
  EXPECT_TRUE(content->activeSelf());
  EXPECT_FLOAT_EQ(slider->value(), 0.4f);
}

TEST_F(ProgressBarTest, WithoutSliderOrFillTheValueIsOnlyStoredAndTheHandleIsDone) {
  auto done = bar->SetValue(0.7f, false);
  EXPECT_TRUE(done.IsResolved());
  EXPECT_FLOAT_EQ(bar->Value(), 0.7f);
}

TEST_F(ProgressBarTest, ANonInstantValueTweensTheSliderAndCompletesAfterwards) {
  Slider* slider = AddSlider();
  bar->SetActive(true, true);
  tw.Step();  // the bar's first-frame refresh shows the stored value at once
  auto done = bar->SetValue(1.0f, false);
  EXPECT_TRUE(done.IsPending());
  tw.StepSeconds(0.15f);
  EXPECT_GT(slider->value(), 0.0f);
  EXPECT_LT(slider->value(), 1.0f);
  tw.StepSeconds(0.25f);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  EXPECT_TRUE(done.IsResolved());
}

TEST_F(ProgressBarTest, AFillImageIsUsedWhenThereIsNoSlider) {
  Image* fill = content->AddComponent<Image>();
  bar->fill = fill;
  bar->SetActive(true, true);
  bar->SetValue(0.25f, true);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
}

}  // namespace
