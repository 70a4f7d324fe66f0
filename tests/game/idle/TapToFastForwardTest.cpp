// TapToFastForward: taps on the play area and the S key drive fast-forward.
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/idle/IdleManager.h"
#include "game/idle/TapToFastForward.h"
#include "tests/game/idle/IdleTest.h"

using namespace IdleFramework;
using namespace engine;

namespace {

// Drives fast-forward with simulated pointer and key input and reads the manager's flag. The
// constructor resets the application state, then builds an event system, the manager and the tap
// component. A tap is one frame with the pointer held followed by one with it released at the same
// place, after which further steps let time pass. The default tap timeout of 0.3 seconds is what
// the waiting times in the tests are measured against.
class FastForwardTaps : public idle_test::IdleTest {
 protected:
  FastForwardTaps() {
    Application::ResetState();
    Build([&] {
      SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
      manager = Add<IdleManager>("Idle");
      tap = Add<TapToFastForward>("Taps");
    });
  }
  void Frame(Vector2 p, bool held) { tw.PointerFrame(p, held); }
  IdleManager* manager = nullptr;
  TapToFastForward* tap = nullptr;
};

TEST_F(FastForwardTaps, ATapGivesATapTimeoutOfFastForwardFromTheNextFrame) {
  Frame({500, 500}, true);
  Frame({500, 500}, false);
  EXPECT_FALSE(manager->FastForward());  // the tap frame itself is not fast yet
  EXPECT_FLOAT_EQ(tap->tapTime, 0.3f);
  tw.Step();
  EXPECT_TRUE(manager->FastForward());
  tw.StepSeconds(0.25f);
  EXPECT_TRUE(manager->FastForward());
  tw.StepSeconds(0.1f);
  EXPECT_FALSE(manager->FastForward());
}

// The pointer travels 100 units while held, so the release does not count as a tap and no time is
// stored.
TEST_F(FastForwardTaps, ASwipeGivesNone) {
  Frame({500, 500}, true);
  Frame({600, 500}, true);
  Frame({600, 500}, false);
  tw.Step();
  EXPECT_FALSE(manager->FastForward());
  EXPECT_FLOAT_EQ(tap->tapTime, 0);
}

// The key acts without any stored time: one step after it goes up, fast-forward is off.
TEST_F(FastForwardTaps, HoldingSFastForwardsWhileHeld) {
  tw.input->SetKey(KeyCode::S, true);
  tw.Step();
  EXPECT_TRUE(manager->FastForward());
  tw.input->SetKey(KeyCode::S, false);
  tw.Step();
  EXPECT_FALSE(manager->FastForward());
}

TEST_F(FastForwardTaps, TapsOnTheInterfaceDoNotCount) {
  SceneObject* canvas = RectTransform::CreateObject("Canvas");
  canvas->SetLayer(LayerMask::NameToLayer("UI"));
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<GraphicRaycaster>();
  SceneObject* button = RectTransform::CreateObject("Button", &canvas->transform());
  button->SetLayer(LayerMask::NameToLayer("UI"));
  // The cast is unchecked and holds because the button was made by RectTransform::CreateObject.
  auto& rt = static_cast<RectTransform&>(button->transform());
  rt.SetAnchors(Vector2(), Vector2());
  rt.SetSizeDelta(Vector2(200, 200));
  // Puts the rectangle over the very point tapped below, which would count as a tap if the button
  // were not there.
  rt.SetAnchoredPosition(Vector2(500, 500));
  button->AddComponent<Image>();
  Frame({500, 500}, true);
  Frame({500, 500}, false);
  tw.Step();
  EXPECT_FALSE(manager->FastForward());
  EXPECT_FLOAT_EQ(tap->tapTime, 0);
}

// 0.45 seconds pass after the first tap, more than one timeout, so the flag can still be on only
// because the second tap gave new time.
TEST_F(FastForwardTaps, TapsInARowExtendIt) {
  Frame({500, 500}, true);
  Frame({500, 500}, false);
  tw.StepSeconds(0.2f);
  Frame({700, 700}, true);
  Frame({700, 700}, false);
  tw.StepSeconds(0.25f);
  EXPECT_TRUE(manager->FastForward());
}

TEST_F(FastForwardTaps, NoTapTimeoutMeansOnlyTheKeyCounts) {
  // A zero timeout gives a tap no duration, while the key, which does not use the timeout, goes on
  // working.
  tap->tapTimeout = 0;
  Frame({500, 500}, true);
  Frame({500, 500}, false);
  tw.Step();
  EXPECT_FALSE(manager->FastForward());
  tw.input->SetKey(KeyCode::S, true);
  tw.Step();
  EXPECT_TRUE(manager->FastForward());
}

}  // namespace
