// Sliders: pressing and dragging along the track sets the value.
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;
using ui_test::RT;

namespace {

// Drives a slider with pointer input and direct calls, then checks its value, its fill and its
// change events. The constructor builds track, fill and slider, and the listener appends each
// notified value to values, so the vector's size counts notifications.
class SliderInput : public ui_test::UIFixture {
 protected:
  SliderInput() {
    // A 400-wide track from x 100 to 500, with a fill inside it.
    SceneObject* root = MakeImage("Slider", canvas, {300, 300}, {400, 40});
    SceneObject* fill = RectTransform::CreateObject("Fill", &root->transform());
    // Anchored to the whole track with no extra size, the fill's extent is set by its anchors
    // alone, which the slider moves.
    RT(fill).SetAnchors(Vector2(0, 0), Vector2(1, 1));
    RT(fill).SetSizeDelta(Vector2());
    slider = root->AddComponent<Slider>();
    slider->fillRect = &RT(fill);
    slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
  }
  Slider* slider = nullptr;
  std::vector<float> values;
};

TEST_F(SliderInput, PressingSetsTheValueAtThatPointAndDraggingFollows) {
  // (200 - 100) / 400 = 0.25 along the track.
  Press({200, 300});
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  EXPECT_NEAR(RT(&slider->fillRect->sceneObject()).anchorMax().x, 0.25f, 1e-4f);
  // Pressing again without a release keeps the pointer down, so this is a drag to (400 - 100) /
  // 400 = 0.75.
  tw.input->PressPointer({400, 300});
  tw.Step();
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
  tw.input->PressPointer({900, 300});  // beyond the track: clamped
  tw.Step();
  EXPECT_FLOAT_EQ(slider->value(), 1);
  EXPECT_EQ(values.size(), 3u);
}

TEST_F(SliderInput, WholeNumbersRoundAndUnchangedValuesRaiseNothing) {
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  slider->SetValue(3.4f);
  EXPECT_FLOAT_EQ(slider->value(), 3);
  // 3.2 rounds to 3, the value already held, so no second event follows.
  slider->SetValue(3.2f);
  EXPECT_EQ(values.size(), 1u);
  slider->SetValueWithoutNotify(7);
  EXPECT_FLOAT_EQ(slider->value(), 7);
  EXPECT_EQ(values.size(), 1u);
}

TEST_F(SliderInput, IgnoresThePointerWhileNotInteractable) {
  slider->interactable = false;
  Press({400, 300});
  // An interactable slider would read 0.75 here.
  EXPECT_FLOAT_EQ(slider->value(), 0);
}

}  // namespace
