// HorizontalBox and VerticalBox: a rectangle that follows its content's
// preferred width or height.
#include <gtest/gtest.h>

#include "engine/ui/UISystem.h"

#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "game/core/HorizontalBox.h"
#include "game/core/VerticalBox.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Puts a text label under a canvas and lets a box component fit the label's rectangle to the
// text's preferred size. New text does not resize anything by itself; the box writes the size
// during the next layout pass, which a step of the world runs, so the tests step between a change
// and its check. An enabled box drives one axis and leaves the other to the designer.
class Boxes : public ::testing::Test {
 protected:
  Boxes() {
    Application::ResetState();
    SceneObject* canvas = RectTransform::CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* o = RectTransform::CreateObject("Label", &canvas->transform());
    rect = static_cast<RectTransform*>(&o->transform());
    // The 50 by 50 start is the designer's size; the height of 50 must still be there after the
    // width has been driven.
    rect->SetSizeDelta(Vector2(50, 50));
    text = o->AddComponent<Text>();
    text->fontSize = 40;
    text->SetText("Coins");
  }
  testing_support::TestWorld tw;
  RectTransform* rect = nullptr;
  Text* text = nullptr;
};

TEST_F(Boxes, AHorizontalBoxWidensAtTheNextLayoutPassWhenItsTextGrows) {
  auto* box = rect->sceneObject().AddComponent<HorizontalBox>();
  tw.Step();
  EXPECT_NEAR(rect->rect().width, text->preferredWidth(), 1e-3f);
  float before = rect->rect().width;
  EXPECT_TRUE(HasAny(rect->drivenProperties(), DrivenTransformProperties::SizeDeltaX));
  EXPECT_EQ(rect->drivenBy(), box);

  text->SetText("Coins and more coins");
  EXPECT_FLOAT_EQ(rect->rect().width, before);  // not before the pass
  tw.Step();
  EXPECT_NEAR(rect->rect().width, text->preferredWidth(), 1e-3f);
  EXPECT_GT(rect->rect().width, before);
  EXPECT_FLOAT_EQ(rect->rect().height, 50);  // the other axis is the designer's
}

TEST_F(Boxes, DisablingTheBoxReleasesTheWidthBackToTheDesigner) {
  auto* box = rect->sceneObject().AddComponent<HorizontalBox>();
  tw.Step(2);  // the first pass's new width marks the box once more
  // The rectangle has to be unmarked here, or the mark found after disabling could be left over
  // from an earlier pass.
  ASSERT_FALSE(engine::UISystem::Get().IsMarked(*rect));
  box->SetEnabled(false);
  EXPECT_TRUE(engine::UISystem::Get().IsMarked(*rect)) << "the parent's layout must hear of the released width";
  EXPECT_EQ(rect->drivenProperties(), DrivenTransformProperties::None);
  // Releasing the width leaves it where the last pass put it. That value is the reference, which
  // longer text and another step must not alter.
  float kept = rect->rect().width;
  text->SetText("A much longer text than before");
  tw.Step();
  EXPECT_FLOAT_EQ(rect->rect().width, kept);
  // A width set by hand has to survive the next pass, which it would not if the box still drove
  // it.
  rect->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 123);
  tw.Step();
  EXPECT_FLOAT_EQ(rect->rect().width, 123);
}

TEST_F(Boxes, AVerticalBoxFollowsThePreferredHeightOfWrappedText) {
  // Wide enough for one word with 4 units to spare, so each further word wraps onto its own line.
  // At font size 40 one line is 40 high and three lines are 120.
  rect->SetSizeDelta(Vector2(engine::FontLibrary::Measure("Coins", 40, false).x + 4, 10));
  rect->sceneObject().AddComponent<VerticalBox>();
  tw.Step();
  EXPECT_FLOAT_EQ(rect->rect().height, 40);
  text->SetText("Coins Coins Coins");
  tw.Step();
  EXPECT_FLOAT_EQ(rect->rect().height, 120);
  EXPECT_TRUE(HasAny(rect->drivenProperties(), DrivenTransformProperties::SizeDeltaY));
  EXPECT_FALSE(HasAny(rect->drivenProperties(), DrivenTransformProperties::SizeDeltaX));
}

TEST_F(Boxes, BoxesHaveNoSayInTheirParentsLayout) {
  rect->sceneObject().AddComponent<HorizontalBox>();
  rect->sceneObject().AddComponent<VerticalBox>();
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*rect), text->preferredWidth());
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(*rect), text->preferredHeight());
  // Removed at once and not at the end of the frame, so the next lines already measure without the
  // text. The boxes remain, and the zeros show that they report no size of their own.
  DestroyImmediate(text);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*rect), 0);
  EXPECT_FLOAT_EQ(LayoutUtility::GetFlexibleHeight(*rect), 0);
}

}  // namespace
