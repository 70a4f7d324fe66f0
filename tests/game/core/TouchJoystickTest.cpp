// The on-screen joystick: static and dynamic centres, visibility modes,
// presses over the interface, and disabling during a drag.
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/core/TouchJoystick.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Simulates pointer frames on a full interface setup and checks the joystick's input, its centre
// and its visibility. The fixture builds an event system, a canvas and the joystick's parts, wires
// them while the host is inactive, then activates it; each Frame call sets the pointer and runs
// the world. Every value sent through onInput lands in reported. The numbers rest on a radius of
// 500 interface units and, unless a test changes the screen, one pixel per unit. RT casts
// unchecked, so it needs an object that has a RectTransform.
RectTransform& RT(SceneObject* o) { return static_cast<RectTransform&>(o->transform()); }

class Joystick : public ::testing::Test {
 protected:
  Joystick() {
    // Application state is global, and one test changes the screen size, so each test starts from
    // the defaults.
    Application::ResetState();
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    canvas = RectTransform::CreateObject("Canvas");
    canvas->SetLayer(LayerMask::NameToLayer("UI"));
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    // Gives the canvas its rectangle now, before the children are laid out in it.
    UISystem::Get().UpdateCanvasRects();

    SceneObject* stick = RectTransform::CreateObject("Joystick", &canvas->transform());
    // Both anchors sit in the canvas's corner, so anchored positions count from there, like
    // pointer positions.
    RT(stick).SetAnchors(Vector2(), Vector2());
    SceneObject* ring = RectTransform::CreateObject("Ring", &stick->transform());
    SceneObject* thumb = RectTransform::CreateObject("Thumb", &stick->transform());
    stick->SetActive(false);

    SceneObject* host = SceneObject::Create("Input");
    host->SetActive(false);  // fields first, as a loaded scene has them
    joy = host->AddComponent<TouchJoystick>();
    // A constant curve of 1 caps the input length at 1 whatever the drag; tests that need another
    // limit replace it.
    joy->curve = AnimationCurve::Constant(0, 10, 1);
    joy->joystick = &RT(stick);
    joy->ring = &RT(ring);
    joy->thumbstick = &RT(thumb);
    // The listener captures the fixture, which must outlive the joystick's last report.
    joy->onInput.AddListener([this](Vector2 v) { reported.push_back(v); });
    host->SetActive(true);
  }

  void Frame(Vector2 p, bool held) { tw.PointerFrame(p, held); }
  bool shown() const { return joy->joystick->sceneObject().activeSelf(); }

  testing_support::TestWorld tw;
  SceneObject* canvas = nullptr;
  TouchJoystick* joy = nullptr;
  std::vector<Vector2> reported;
};

// One drag and its expected outcome. rawInput may be longer than 1, input is what remains after
// the curve's limit, and centreMove is how far the centre followed the pointer.
struct DragCase {
  const char* name;
  TouchJoystick::Mode mode;
  Vector2 drag;
  Vector2 rawInput, input, centreMove;
};

class JoystickDrag : public Joystick, public ::testing::WithParamInterface<DragCase> {};

TEST_P(JoystickDrag, InputIsTheDragOverTheRadiusClampedByTheCurve) {
  const DragCase& c = GetParam();
  joy->mode = c.mode;
  Vector2 start(540, 600);
  // The press frame fixes the centre; the next frame, still held, supplies the drag.
  Frame(start, true);
  Frame(start + c.drag, true);
  EXPECT_NEAR(joy->RawInput().x, c.rawInput.x, 1e-4f);
  EXPECT_NEAR(joy->RawInput().y, c.rawInput.y, 1e-4f);
  EXPECT_NEAR(joy->Horizontal(), c.input.x, 1e-4f);
  EXPECT_NEAR(joy->Vertical(), c.input.y, 1e-4f);
  EXPECT_NEAR(joy->downPos.x - start.x, c.centreMove.x, 1e-3f);
  EXPECT_NEAR(joy->downPos.y - start.y, c.centreMove.y, 1e-3f);
  EXPECT_EQ(reported.back(), joy->Input());
}

// A drag of 250 over the radius 500 gives 0.5, and one of 1000 gives a raw 2 that is cut to 1. In
// dynamic mode the centre also moves by the excess, 1000 - 500 = 500, yet the raw input stays 2
// because it comes from the distance before that move.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickDrag,
    ::testing::Values(DragCase{"HalfRadius", TouchJoystick::Mode::Static, {250, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}},
                      DragCase{"Upward", TouchJoystick::Mode::Static, {0, 100}, {0, 0.2f}, {0, 0.2f}, {0, 0}},
                      DragCase{"BeyondStatic", TouchJoystick::Mode::Static, {1000, 0}, {2, 0}, {1, 0}, {0, 0}},
                      DragCase{"BeyondDynamic", TouchJoystick::Mode::Dynamic, {1000, 0}, {2, 0}, {1, 0}, {500, 0}},
                      DragCase{"WithinDynamic", TouchJoystick::Mode::Dynamic, {-300, 0}, {-0.6f, 0}, {-0.6f, 0}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Joystick, TheDrawnCentreCatchesUpWithAMovedCentreSmoothly) {
  joy->mode = TouchJoystick::Mode::Dynamic;
  Frame({540, 600}, true);
  Frame({540 + 1000, 600}, true);  // the centre jumps 500 to the right
  const float moved = joy->downPos.x;
  ASSERT_NEAR(moved, 1040, 1e-3f);
  EXPECT_GT(joy->joyPos.x, 540);
  // The logical centre goes from 540 to 1040 in one frame, while the drawn one must still be below
  // 990.
  EXPECT_LT(joy->joyPos.x, moved - 50) << "no jump in one frame";
  // Holding the pointer still for 60 more frames gives the drawn centre time to come within one
  // unit of the real one.
  for (int i = 0; i < 60; ++i) Frame({540 + 1000, 600}, true);
  EXPECT_NEAR(joy->joyPos.x, moved, 1);
}

TEST_F(Joystick, TheCurveLimitsTheInputLength) {
  joy->curve = AnimationCurve::Constant(0, 10, 0.25f);
  Frame({540, 600}, true);
  Frame({790, 600}, true);
  // The drag of 250 is 0.5 raw, but the curve allows 0.25, so the input is shortened while the raw
  // value keeps the true distance.
  EXPECT_NEAR(joy->Input().magnitude(), 0.25f, 1e-4f);
  EXPECT_NEAR(joy->RawInput().magnitude(), 0.5f, 1e-4f);
}

TEST_F(Joystick, TheScaleFactorTurnsPixelsIntoInterfaceUnits) {
  Application::SetScreenSize(540, 960);  // half the reference: half the scale
  Frame({270, 300}, true);
  Frame({395, 300}, true);
  // The pointer moves 125 pixels; at a scale of 0.5 that is 125 / 0.5 = 250 units, and 250 / 500
  // gives 0.5 as on the full-size screen.
  EXPECT_NEAR(joy->delta.x, 250, 1e-3f);
  EXPECT_NEAR(joy->RawInput().x, 0.5f, 1e-4f);
}

TEST_F(Joystick, AStaticThumbStopsAtTheRingsEdge) {
  Frame({540, 600}, true);
  Frame({540 + 900, 600}, true);
  // The drag is 900, but the thumb stops at the radius of 500, half the ring's width of 1000.
  EXPECT_NEAR(joy->thumbstick->anchoredPosition().x, 500, 1e-3f);
  EXPECT_NEAR(joy->thumbstick->anchoredPosition().y, 0, 1e-3f);
  EXPECT_FLOAT_EQ(joy->ring->rect().width, 1000);
  EXPECT_FLOAT_EQ(joy->ring->rect().height, 1000);
}

TEST_F(Joystick, TouchOnlyShowsFromThePressFrameToTheReleaseFrame) {
  Frame({540, 600}, false);
  EXPECT_FALSE(shown());
  Frame({540, 600}, true);
  EXPECT_TRUE(shown());
  // The stick is placed under the finger in the press frame itself, so it never appears somewhere
  // else first.
  EXPECT_NEAR(joy->joystick->position().x, 540, 1e-2f);
  EXPECT_NEAR(joy->joystick->position().y, 600, 1e-2f);
  Frame({600, 600}, true);
  EXPECT_TRUE(shown());
  Frame({600, 600}, false);
  // The release frame already hides the stick and zeroes the input; no further frame is needed.
  EXPECT_FALSE(shown());
  EXPECT_EQ(joy->Input(), Vector2());
}

TEST_F(Joystick, NeverStaysHiddenWhileTheInputStillWorksAndAlwaysStaysShown) {
  joy->joystickVisibility = TouchJoystick::JoystickVisibility::Never;
  Frame({540, 600}, true);
  Frame({790, 600}, true);
  EXPECT_FALSE(shown());
  EXPECT_NEAR(joy->Horizontal(), 0.5f, 1e-4f);
  joy->joystickVisibility = TouchJoystick::JoystickVisibility::Always;
  Frame({790, 600}, false);
  // The pointer is up in this frame, so the stick is shown by the mode alone and not by a touch.
  EXPECT_TRUE(shown());
}

TEST_F(Joystick, APressOverTheInterfaceNeverStartsIt) {
  SceneObject* button = RectTransform::CreateObject("Button", &canvas->transform());
  button->SetLayer(LayerMask::NameToLayer("UI"));
  RT(button).SetAnchors(Vector2(), Vector2());
  RT(button).SetSizeDelta(Vector2(200, 200));
  RT(button).SetAnchoredPosition(Vector2(540, 600));
  // The image gives the raycaster something to hit, which is what makes the press count as over
  // the interface.
  button->AddComponent<Image>();
  Frame({540, 600}, true);
  EXPECT_FALSE(joy->down);
  // Sliding off the button while still held is not a new press, so the input stays zero.
  Frame({790, 600}, true);
  EXPECT_EQ(joy->Input(), Vector2());
  // A drag that starts outside may pass over it.
  Frame({540, 600}, false);
  Frame({540, 1200}, true);
  Frame({540, 600}, true);
  EXPECT_TRUE(joy->down);
  // From 1200 down to 600 is -600, or -1.2 radii, which the curve cuts to -1.
  EXPECT_NEAR(joy->Vertical(), -1, 1e-4f);
}

TEST_F(Joystick, DisablingDuringADragEndsItAndZeroesTheInput) {
  Frame({540, 600}, true);
  Frame({790, 600}, true);
  ASSERT_NEAR(joy->Horizontal(), 0.5f, 1e-4f);
  // Disabling has to clean up at once, since a disabled joystick gets no further frame in which to
  // notice the release.
  joy->SetEnabled(false);
  EXPECT_FALSE(joy->down);
  EXPECT_EQ(joy->Input(), Vector2());
  EXPECT_FALSE(shown());
  std::size_t reports = reported.size();
  Frame({800, 600}, true);
  EXPECT_EQ(reported.size(), reports);  // nothing is reported while disabled
  joy->SetEnabled(true);
  Frame({800, 600}, true);  // still held from before: not a new press
  EXPECT_FALSE(joy->down);
  // Once enabled again it resumes reporting, but sends zero until the pointer is released and
  // pressed anew.
  EXPECT_EQ(reported.back(), Vector2());
}

TEST_F(Joystick, ReportsEveryFrameEvenWhenIdle) {
  tw.Step(3);
  // One report per frame, so listeners can rely on a steady stream and see zero when nothing is
  // touched.
  ASSERT_EQ(reported.size(), 3u);
  for (auto& v : reported) EXPECT_EQ(v, Vector2());
  // The fixture never sets the canvas or the layer mask, so the joystick found both by itself. The
  // mask holds a single bit, 1 shifted by the UI layer's index.
  EXPECT_EQ(joy->canvas.get(), canvas->GetComponent<Canvas>());
  EXPECT_EQ(joy->guiLayers.value, 1 << LayerMask::NameToLayer("UI"));
}

}  // namespace
