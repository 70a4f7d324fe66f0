// The win moment: the coin counter counts a reward in rather than jumping,
// and a win bursts confetti before the reward counts in.
#include <gtest/gtest.h>

#include "engine/platform/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/CoinCounter.h"
#include "game/core/CoinManager.h"
#include "game/core/GameManager.h"
#include "game/core/WinCelebration.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// The coin manager and its counter share one object and the label has its own, so a test can
// destroy the counter and leave the label alone. With a duration of one second, the seconds
// stepped equal the fraction of the count that is done.
class WinMoment : public ::testing::Test {
 protected:
  WinMoment() {
    // Stored before the CoinManager exists, so that it starts from a saved balance of 100.
    PreferenceStore::Current().SetFloat(CoinManager::kCoinsKey, 100);
    coins = SceneObject::Create("HUD")->AddComponent<CoinManager>();
    label = RectTransform::CreateObject("Coins")->AddComponent<Text>();
    counter = coins->AddComponent<CoinCounter>();
    counter->coinManager = coins;
    counter->texts = {label};
    counter->duration = 1;
    tw.Step();
  }
  // The label must begin with a number, as stof throws otherwise.
  float Shown() const { return std::stof(label->text()); }

  testing_support::TestWorld tw;
  CoinManager* coins = nullptr;
  Text* label = nullptr;
  CoinCounter* counter = nullptr;
};

TEST_F(WinMoment, CounterShowsTheBalanceAtOnceWhenTheSceneStarts) { EXPECT_EQ(label->text(), "100"); }

TEST_F(WinMoment, ARewardCountsUpOverTheDurationAndNeverJumps) {
  coins->AddCoins(50);
  tw.Step();
  float last = Shown();
  // After one frame less than 10 of the 50 coins may have arrived.
  EXPECT_LT(last, 110) << "the reward must not arrive at once";
  for (int frame = 0; frame < 30; ++frame) {
    tw.Step();
    EXPECT_GE(Shown(), last);
    last = Shown();
  }
  EXPECT_GT(last, 100);
  EXPECT_LT(last, 150) << "half way through the count";
  // The 31 frames so far are about half of the one-second count, so 0.6 s more carries it past the
  // end.
  tw.StepSeconds(0.6f);
  EXPECT_EQ(label->text(), "150");
}

TEST_F(WinMoment, AHeldCounterWaitsAndCountUpPromisesTheArrival) {
  // Without the hold the count would start by itself, as in the test above.
  counter->Hold();
  coins->AddCoins(20);
  tw.Step(10);
  EXPECT_EQ(label->text(), "100");
  bool arrived = false;
  counter->CountUp().Then([&] { arrived = true; });
  tw.StepSeconds(0.5f);
  EXPECT_FALSE(arrived);
  // 0.5 s and 0.6 s make 1.1 s, just past the one-second duration.
  tw.StepSeconds(0.6f);
  EXPECT_TRUE(arrived);
  EXPECT_EQ(label->text(), "120");
}

TEST_F(WinMoment, ACounterGoneBeforeItsCountEndsStillEndsTheStep) {
  counter->Hold();
  coins->AddCoins(20);
  bool arrived = false;
  counter->CountUp().Then([&] { arrived = true; });
  // This destroys the counter too, as it sits on the same object. No frame follows, so the
  // callback must run during the destruction itself.
  DestroyImmediate(&coins->sceneObject());
  EXPECT_TRUE(arrived) << "a step that never ends would hold up the whole animation queue";
}

TEST_F(WinMoment, AWinBurstsConfettiInViewThenCountsTheRewardIn) {
  SceneObject* eye = SceneObject::Create("Main Camera");
  eye->SetTag("MainCamera");
  eye->AddComponent<Camera>();
  auto* game = SceneObject::Create("Game")->AddComponent<GameManager>();
  auto* confetti = SceneObject::Create("Confetti")->AddComponent<ParticleEffect>();
  confetti->looping = false;
  // With looping off and no steady emission, the burst is the only source of particles, so the
  // counts below tell whether the win fired it.
  confetti->emissionRate = 0;
  confetti->burstCount = 30;
  auto* win = SceneObject::Create("Win")->AddComponent<WinCelebration>();
  win->confetti = confetti;
  win->coinCounter = counter;
  win->confettiTime = 0.5f;
  tw.Step();
  EXPECT_EQ(confetti->particleCount(), 0) << "the confetti waits for the win";
  coins->AddCoins(10);  // the scene's own wiring pays the reward first
  game->OnGameWon.Invoke();
  tw.Step();
  EXPECT_GT(confetti->particleCount(), 0);
  EXPECT_NEAR(Vector3::Distance(confetti->transform().position(), eye->transform().position()), win->distance, 1e-3f);
  // The confetti has 0.5 s, so at about 0.3 s the label must still read 100 although the coins are
  // already paid. Confetti and count together take 1.5 s, and the next step goes to about 1.8 s,
  // when 110 must be reached.
  tw.StepSeconds(0.3f);
  EXPECT_EQ(label->text(), "100") << "the reward counts in after the confetti";
  tw.StepSeconds(1.5f);
  EXPECT_EQ(label->text(), "110");
}

}  // namespace
