// Placement of rectangles by anchors, pivot and size, and the overlay
// canvas's scale factor.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/platform/Application.h"
#include "tests/engine/ui/UIFixture.h"
#include "tests/support/CaseName.h"

using testing_support::CaseName;

using namespace engine;
using ui_test::RT;

namespace {

// Checks rectangle geometry, canvas scaling and canvas ownership by building small object trees
// and reading back corners, sizes, scale factors and canvas pointers. The table-driven suites get
// a case struct through GetParam(); the plain tests mostly hang their objects under the fixture's
// 1080 × 1920 overlay canvas. Changes to a rectangle are expected to show in the very next read,
// with no frame in between. Scale factors are read after tw.Step(), once a frame has run with the
// new settings.
class RectLayout : public ui_test::UIFixture {};

// The table below fills these members by position, so reordering the Vector2 members would still
// compile but swap their meanings.
struct PlacementCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  // In a 1000 × 500 parent whose pivot is its bottom-left corner.
  Vector2 expectedCentre, expectedSize;
};

class RectPlacement : public ui_test::UIFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(RectPlacement, CentreAndSizeFollowAnchorsPivotAndOffsets) {
  const PlacementCase& c = GetParam();
  // With no parent and its pivot at the bottom-left, this rectangle has that corner at the origin,
  // so world coordinates can be compared with the expected centres directly.
  SceneObject* parent = RectTransform::CreateObject("Parent");
  RT(parent).SetPivot(Vector2(0, 0));
  RT(parent).SetSizeDelta(Vector2(1000, 500));
  SceneObject* child = RectTransform::CreateObject("Child", &parent->transform());
  RectTransform& rt = RT(child);
  rt.SetAnchors(c.anchorMin, c.anchorMax);
  rt.SetPivot(c.pivot);
  rt.SetSizeDelta(c.sizeDelta);
  rt.SetAnchoredPosition(c.anchoredPosition);

  Vector3 corners[4];
  rt.GetWorldCorners(corners);
  // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre whatever the pivot.
  Vector2 centre((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
  EXPECT_NEAR(centre.x, c.expectedCentre.x, 1e-3f);
  EXPECT_NEAR(centre.y, c.expectedCentre.y, 1e-3f);
  EXPECT_NEAR(rt.rect().width, c.expectedSize.x, 1e-3f);
  EXPECT_NEAR(rt.rect().height, c.expectedSize.y, 1e-3f);
}

// Size is the anchor span times the parent's size, plus sizeDelta; anchoredPosition offsets the
// pivot from the anchors. Stretched gives 1000 - 100 by 500 - 50. For TopBarByItsTopEdge the top
// edge lies at 500 - 10 = 490, and half the height of 80 below that is the centre, 450.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectPlacement,
    ::testing::Values(
        PlacementCase{"CentredPoint", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {500, 250}, {100, 50}},
        PlacementCase{"Offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {100, 50}, {530, 230}, {100, 50}},
        PlacementCase{"Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -50}, {500, 250}, {900, 450}},
        PlacementCase{"TopBarByItsTopEdge", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 80}, {500, 450}, {1000, 80}},
        PlacementCase{"BottomLeftPivot", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {40, 20}, {30, 20}, {40, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectLayout, SizeWithCurrentAnchorsKeepsAnchorsAndSetsTheSize) {
  SceneObject* child = RectTransform::CreateObject("Child", &canvas->transform());
  RectTransform& rt = RT(child);
  rt.SetAnchors(Vector2(0.25f, 0), Vector2(0.75f, 1));
  rt.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 300);
  EXPECT_FLOAT_EQ(rt.rect().width, 300);
  // The anchors span half of the 1080-wide canvas, 540, so a width of 300 takes a sizeDelta of
  // -240.
  EXPECT_FLOAT_EQ(rt.sizeDelta().x, 300 - 540);
  EXPECT_EQ(rt.anchorMin(), Vector2(0.25f, 0));
}

TEST_F(RectLayout, ChildrenFollowWhenTheParentResizes) {
  SceneObject* panel = RectTransform::CreateObject("Panel", &canvas->transform());
  RT(panel).SetSizeDelta(Vector2(200, 200));
  SceneObject* corner = RectTransform::CreateObject("Corner", &panel->transform());
  RT(corner).SetAnchors(Vector2(1, 1), Vector2(1, 1));
  RT(corner).SetSizeDelta(Vector2(0, 0));
  RT(panel).SetSizeDelta(Vector2(400, 200));
  // The panel stays centred at (540, 960). Doubling its width moves its right edge from 100 to 200
  // units off that centre, and the corner, anchored there, must follow without being touched
  // itself.
  Vector3 p = corner->transform().position();
  EXPECT_NEAR(p.x, 540 + 200, 1e-3f);
  EXPECT_NEAR(p.y, 960 + 100, 1e-3f);
}

struct ScaleCase {
  int width, height;
  // 0 follows the width ratio, 1 the height ratio, and values between blend the two.
  float match;
  float expected;
};

class CanvasScale : public ui_test::UIFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScale, FollowsTheScreenAgainstThePortraitReference) {
  const ScaleCase& c = GetParam();
  Application::SetScreenSize(c.width, c.height);
  Canvas* cv = canvas->GetComponent<Canvas>();
  cv->matchWidthOrHeight = c.match;
  // The new screen size and match value reach the scale factor when the frame runs, so reading it
  // before this step would give the old one.
  tw.Step();
  EXPECT_NEAR(cv->scaleFactor(), c.expected, 1e-4f);
  // The overlay's rectangle covers the screen in canvas units.
  EXPECT_NEAR(RT(canvas).rect().width * cv->scaleFactor(), static_cast<float>(c.width), 1e-2f);
  // For example, 1080 × 480 at scale 0.5 needs a rectangle of 2160 × 960 units.
  EXPECT_NEAR(RT(canvas).rect().height * cv->scaleFactor(), static_cast<float>(c.height), 1e-2f);
}

// Against 1080 × 1920, a 1080 × 480 screen has ratios 1 and 0.25. The expected 0.5 is their
// geometric mean; a plain average would give 0.625.
INSTANTIATE_TEST_SUITE_P(Cases, CanvasScale,
                         ::testing::Values(ScaleCase{1080, 1920, 0.5f, 1}, ScaleCase{540, 960, 0.5f, 0.5f},
                                           ScaleCase{1080, 960, 0, 1}, ScaleCase{1080, 960, 1, 0.5f},
                                           ScaleCase{1080, 480, 0.5f, 0.5f}),
                         [](const auto& info) {
                           const ScaleCase& c = info.param;
                           // Two cases share 1080 × 960, so the match value must be in the name to
                           // keep it unique, as gtest requires.
                           return CaseName(c.width) + "x" + CaseName(c.height) + "Match" + CaseName(c.match);
                         });

TEST_F(RectLayout, AWorldSpaceRootIsPlacedByItsPosition) {
  SceneObject* label = RectTransform::CreateObject("Label");
  Canvas* c = label->AddComponent<Canvas>();
  c->renderMode = RenderMode::WorldSpace;
  label->transform().SetLocalPosition(Vector3(2, 3, 7));
  // The frame would move an overlay root to fit the screen; a world-space one must keep its
  // position and a scale of 1.
  tw.Step();
  EXPECT_EQ(label->transform().position(), Vector3(2, 3, 7));
  EXPECT_FLOAT_EQ(c->scaleFactor(), 1);
}

// An element belongs to the nearest enabled canvas on it or above it; a
// switched-off canvas passes its elements to the one above (and a canvas
// under a switched-off one is a root of its own).
struct NestingCase {
  const char* name;
  bool outerEnabled, innerEnabled;
  // None stands for a null canvas, expected when both are switched off.
  enum Holder { None, Outer, Inner } holder;
  // Follows the outer canvas alone: in BothOff the inner one still counts as a root although it is
  // off itself.
  bool innerIsRoot;
};

// gtest finds this through the argument's namespace, so it has to stay beside NestingCase for
// failures to show the case name.
void PrintTo(const NestingCase& c, std::ostream* os) { *os << c.name; }

class CanvasNesting : public ui_test::UIFixture, public ::testing::WithParamInterface<NestingCase> {};

TEST_P(CanvasNesting, AnElementBelongsToTheNearestEnabledCanvas) {
  const NestingCase& c = GetParam();
  SceneObject* inner = RectTransform::CreateObject("Inner", &canvas->transform());
  auto* innerCanvas = inner->AddComponent<Canvas>();
  auto* image = MakeImage("Img", inner, {100, 100}, {50, 50})->GetComponent<Image>();
  auto* outerCanvas = canvas->GetComponent<Canvas>();
  // Switched after the image exists and with no frame before the checks, so a canvas remembered
  // from creation would fail here.
  outerCanvas->SetEnabled(c.outerEnabled);
  innerCanvas->SetEnabled(c.innerEnabled);
  Canvas* expected = c.holder == NestingCase::Outer ? outerCanvas : c.holder == NestingCase::Inner ? innerCanvas : nullptr;
  EXPECT_EQ(image->canvas(), expected);
  EXPECT_EQ(Canvas::Enclosing(image->sceneObject()), expected);
  EXPECT_EQ(innerCanvas->isRootCanvas(), c.innerIsRoot);
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasNesting,
                         ::testing::Values(NestingCase{"BothOn", true, true, NestingCase::Inner, false},
                                           NestingCase{"InnerOff", true, false, NestingCase::Outer, false},
                                           NestingCase{"OuterOff", false, true, NestingCase::Inner, true},
                                           NestingCase{"BothOff", false, false, NestingCase::None, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
