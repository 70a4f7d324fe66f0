// Clicks: a press and a release over the same button while it is interactable.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

// Plays presses and releases at screen points against two buttons and counts the clicks each one
// reports. The constructor creates both on the shared canvas and attaches the counting listeners,
// so each test starts from zero. The buttons lie side by side without overlapping, and (900, 900)
// is over neither of them.
class ButtonClicks : public ui_test::UIFixture {
 protected:
  ButtonClicks() {
    a = MakeImage("A", canvas, {300, 300}, {200, 100})->AddComponent<Button>();
    b = MakeImage("B", canvas, {700, 300}, {200, 100})->AddComponent<Button>();
    a->onClick.AddListener([this] { ++clicksA; });
    b->onClick.AddListener([this] { ++clicksB; });
  }
  Button* a = nullptr;
  Button* b = nullptr;
  int clicksA = 0, clicksB = 0;
};

TEST_F(ButtonClicks, PressAndReleaseOverTheSameButtonClicksOnce) {
  Press({300, 300});
  EXPECT_EQ(clicksA, 0);
  EXPECT_TRUE(a->isPressed());
  // Not the point of the press but still inside the 200 × 100 button, so a small slip of the
  // pointer is no obstacle.
  Release({310, 290});
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 0);
  // Frames without input, to show that the finished click is not reported again.
  tw.Step(3);
  EXPECT_EQ(clicksA, 1);
}

TEST_F(ButtonClicks, ReleasingElsewhereIsNoClick) {
  Press({300, 300});
  // The second button gets a release without a press and the first a press without a release, so
  // neither counts.
  Release({700, 300});
  Press({300, 300});
  Release({900, 900});
  EXPECT_EQ(clicksA, 0);
  EXPECT_EQ(clicksB, 0);
}

TEST_F(ButtonClicks, APressStartedOffTheButtonIsNoClick) {
  Press({900, 900});
  Release({300, 300});
  EXPECT_EQ(clicksA, 0);
}

TEST_F(ButtonClicks, NoClickWhileNotInteractableOrInANonInteractableGroup) {
  a->interactable = false;
  Click({300, 300});
  EXPECT_EQ(clicksA, 0);
  a->interactable = true;
  // The button's own flag is on again, so only the group on the same object holds the click back
  // now.
  a->sceneObject().AddComponent<CanvasGroup>()->interactable = false;
  Click({300, 300});
  EXPECT_EQ(clicksA, 0);
  a->sceneObject().GetComponent<CanvasGroup>()->interactable = true;
  Click({300, 300});
  EXPECT_EQ(clicksA, 1);
}

TEST_F(ButtonClicks, AChildGraphicHitPassesTheClickToItsButton) {
  // Placed at the centre of the first button, so the click lands on the label and has to find the
  // button among its parents.
  SceneObject* label = MakeImage("Label", &a->sceneObject(), {100, 50}, {50, 50});
  label->AddComponent<Text>()->SetText("Go");
  Click({300, 300});
  EXPECT_EQ(clicksA, 1);
}

TEST_F(ButtonClicks, TheLookFollowsPressAndInteractable) {
  Graphic* g = a->sceneObject().GetComponent<Graphic>();
  Press({300, 300});
  EXPECT_EQ(g->tint(), a->pressedColor);
  Release({300, 300});
  EXPECT_EQ(g->tint(), a->highlightedColor);  // the pointer still hovers it
  a->interactable = false;
  // The flag is a plain field, so a frame has to pass before the colour follows it.
  tw.Step();
  EXPECT_EQ(g->tint(), a->disabledColor);
}

TEST_F(ButtonClicks, DesignerWiredCallsRunBeforeCodeListeners) {
  Text* status = MakeImage("Status", canvas, {100, 1800}, {300, 60})->AddComponent<Text>();
  std::string seen;
  // The method is given by name with its argument. The listener added next reads the text, so it
  // can only see "Pressed" if this call has already run.
  a->onClick.AddPersistentCall(Ref<Object>(status), "SetText", std::string("Pressed"));
  a->onClick.AddListener([&] { seen = status->text(); });
  Click({300, 300});
  EXPECT_EQ(status->text(), "Pressed");
  EXPECT_EQ(seen, "Pressed");
}

}  // namespace
