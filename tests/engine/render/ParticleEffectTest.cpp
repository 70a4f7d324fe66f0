// The headless particle simulation the renderer draws from: how many
// particles are out over time, how they move, and how stopping ends them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "engine/render/ParticleEffect.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Frames of a tenth of a second make the emission debt add up to whole
// particles without rounding drift.
constexpr float kFrame = 0.1f;

// Creates an effect and restarts it with the given settings. The callback runs before the restart,
// so a position or speed set there already applies to the first burst.
ParticleEffect* MakeEffect(float rate, int burst, float lifetime,
                           const std::function<void(ParticleEffect&)>& more = nullptr) {
  auto* e = SceneObject::Create("Effect")->AddComponent<ParticleEffect>();
  e->emissionRate = rate;
  e->burstCount = burst;
  e->startLifetime = lifetime;
  // Far longer than the tests run, so a looping effect does not start a second cycle and burst
  // again unless a test shortens it.
  e->duration = 100;
  if (more) more(*e);
  // It started playing when added, before it had these settings.
  e->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
  e->Play(false);
  return e;
}

struct EmissionCase {
  std::string name;
  float rate;
  int burst;
  float lifetime;
  int maxParticles;
  float seconds;
  int expected;
};
// Shows the case's name in failure messages instead of the struct's raw bytes.
void PrintTo(const EmissionCase& c, std::ostream* os) { *os << c.name; }

class ParticleEmission : public ::testing::TestWithParam<EmissionCase> {};

TEST_P(ParticleEmission, CountFollowsRateBurstLifetimeAndCap) {
  const EmissionCase& c = GetParam();
  testing_support::TestWorld tw;
  ParticleEffect* e = MakeEffect(c.rate, c.burst, c.lifetime, [&](ParticleEffect& e) { e.maxParticles = c.maxParticles; });
  tw.StepSeconds(c.seconds, kFrame);
  // One particle either way is allowed because a frame boundary can move an emission or a death by
  // a frame. The cap below has no such allowance.
  EXPECT_NEAR(e->particleCount(), c.expected, 1);
  EXPECT_LE(e->particleCount(), c.maxParticles);
}

// With lives longer than the run, the count is burst plus rate times seconds: 5 + 20 * 0.5 = 15.
// In the capped case the burst of 20 alone already exceeds the limit of 8. The huge rate asks for
// about 1e29 particles in a single frame, more than an int can hold, so the amount has to be
// limited before it is converted to a count.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleEmission,
    ::testing::Values(EmissionCase{"RateOverOneSecond", 20, 0, 10, 1000, 1, 20},
                      EmissionCase{"BurstOnly", 0, 7, 10, 1000, 1, 7},
                      EmissionCase{"BurstThenRate", 20, 5, 10, 1000, 0.5f, 15},
                      // Old particles die as new ones come: rate × lifetime stay out.
                      EmissionCase{"SteadyStateUnderShortLifetime", 20, 0, 0.5f, 1000, 3, 10},
                      EmissionCase{"CappedByMaxParticles", 100, 20, 10, 8, 1, 8},
                      // A rate no count can hold still fills the effect up to its cap.
                      EmissionCase{"HugeRateFillsUpToTheCap", 1e30f, 0, 10, 50, 0.3f, 50}),
    [](const auto& info) { return info.param.name; });

TEST(ParticleEffectTest, ParticlesDieOnceTheirLifetimeIsOver) {
  testing_support::TestWorld tw;
  ParticleEffect* e = MakeEffect(0, 5, 0.5f);
  // At 0.3 seconds the whole burst is still within its 0.5 second life; at 0.6 all five are past
  // it.
  tw.StepSeconds(0.3f, kFrame);
  EXPECT_EQ(e->particleCount(), 5);
  for (const auto& p : e->particles()) EXPECT_LT(p.age, p.lifetime);
  tw.StepSeconds(0.3f, kFrame);
  EXPECT_EQ(e->particleCount(), 0);
  EXPECT_TRUE(e->isPlaying());  // still emitting, only nothing to emit
}

TEST(ParticleEffectTest, ParticlesFlyAtStartSpeedFromWhereTheyWereEmitted) {
  testing_support::TestWorld tw;
  const Vector3 origin(1, 2, 3);
  ParticleEffect* e = MakeEffect(0, 20, 10, [&](ParticleEffect& e) {
    e.startSpeed = 4;
    // Set before the restart, so the burst leaves from this point and not from the world's origin.
    e.transform().SetPosition(origin);
  });
  tw.StepSeconds(0.5f, kFrame);
  ASSERT_EQ(e->particleCount(), 20);
  // Distance equal to speed times age means the particles start exactly at the effect's position
  // and keep a constant speed, whatever their direction.
  for (const auto& p : e->particles()) EXPECT_NEAR(Vector3::Distance(p.position, origin), 4 * p.age, 1e-3f);
}

TEST(ParticleEffectTest, GravityPullsParticlesDown) {
  testing_support::TestWorld tw;
  ParticleEffect* e = MakeEffect(0, 3, 10, [](ParticleEffect& e) {
    e.startSpeed = 0;
    e.gravityModifier = 0.5f;
  });
  tw.StepSeconds(1, kFrame);
  ASSERT_EQ(e->particleCount(), 3);
  for (const auto& p : e->particles()) {
    // Velocity grows with age at half of normal gravity, reaching about -4.9 after one second.
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f * p.age, 1e-3f);
    // The exact fall over one second is about 2.45. The bound of -2 leaves room for the error of
    // moving in steps of a tenth of a second.
    EXPECT_LT(p.position.y, -2);
    EXPECT_FLOAT_EQ(p.position.x, 0);
  }
}

TEST(ParticleEffectTest, ANonLoopingEffectStopsEmittingAfterItsDurationAndEndsWithItsLastParticle) {
  testing_support::TestWorld tw;
  ParticleEffect* e = MakeEffect(10, 0, 0.35f);
  // These are changed while the effect is already playing, so it has to read them as it runs
  // rather than only when Play is called.
  e->looping = false;
  e->duration = 1;
  // Just past the duration of 1, so emission has ended, but particles from the last 0.35 seconds
  // are still out and keep the effect playing. The further half second outlasts them.
  tw.StepSeconds(1.05f, kFrame);
  EXPECT_FALSE(e->isEmitting());
  EXPECT_TRUE(e->isPlaying());
  EXPECT_GT(e->particleCount(), 0);
  tw.StepSeconds(0.5f, kFrame);
  EXPECT_EQ(e->particleCount(), 0);
  EXPECT_FALSE(e->isPlaying());
}

TEST(ParticleEffectTest, ALoopingEffectBurstsAgainEachCycle) {
  testing_support::TestWorld tw;
  ParticleEffect* e = MakeEffect(0, 3, 10);
  e->duration = 1;
  tw.StepSeconds(1.25f, kFrame);
  // Bursts come at 0 and at 1 second, 3 + 3 = 6. The lifetime of 10 keeps the first burst alive to
  // be counted with the second.
  EXPECT_EQ(e->particleCount(), 6);
  EXPECT_TRUE(e->isEmitting());
}

struct StopCase {
  std::string name;
  bool clearNow;  // Stop(and clear) vs plain Stop
  // A negative value stands for the count just before the stop, which is only known once the test
  // has run.
  int countRightAfter;
  bool playingRightAfter;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class ParticleStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(ParticleStop, StoppingEndsEmissionAndClearingEndsTheParticlesAtOnce) {
  const StopCase& c = GetParam();
  testing_support::TestWorld tw;
  ParticleEffect* e = MakeEffect(20, 0, 0.5f);
  // Shorter than the 0.5 second lifetime, so nothing has died yet and the count before stopping
  // consists of living particles.
  tw.StepSeconds(0.3f, kFrame);
  const int before = e->particleCount();
  ASSERT_GT(before, 0);
  e->Stop(true, c.clearNow ? ParticleStopBehavior::StopEmittingAndClear : ParticleStopBehavior::StopEmitting);
  EXPECT_FALSE(e->isEmitting());
  EXPECT_EQ(e->particleCount(), c.countRightAfter < 0 ? before : c.countRightAfter);
  EXPECT_EQ(e->isPlaying(), c.playingRightAfter);
  tw.Step(1, kFrame);
  EXPECT_LE(e->particleCount(), before);  // nothing new comes
  // Together with the single frame above this is 0.7 seconds, longer than any particle's life, so
  // both ways of stopping must end with an empty effect that no longer plays.
  tw.StepSeconds(0.6f, kFrame);
  EXPECT_EQ(e->particleCount(), 0);
  EXPECT_FALSE(e->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Cases, ParticleStop,
                         ::testing::Values(StopCase{"StopEmittingLetsParticlesLive", false, -1, true},
                                           StopCase{"StopAndClearRemovesThem", true, 0, false}),
                         [](const auto& info) { return info.param.name; });

TEST(ParticleEffectTest, ClearWhilePlayingKeepsEmitting) {
  testing_support::TestWorld tw;
  ParticleEffect* e = MakeEffect(20, 0, 10);
  tw.StepSeconds(0.5f, kFrame);
  e->Clear();
  EXPECT_EQ(e->particleCount(), 0);
  tw.StepSeconds(0.5f, kFrame);
  // Counting starts again from zero after the clear: 20 a second for half a second gives 10, where
  // the whole run would have given 20.
  EXPECT_NEAR(e->particleCount(), 10, 1);
}

TEST(ParticleEffectTest, StoppingAParentStopsTheEffectsBelowIt) {
  testing_support::TestWorld tw;
  ParticleEffect* parent = MakeEffect(20, 0, 10);
  ParticleEffect* child = MakeEffect(20, 0, 10);
  // The effects are linked only after both have started, so stopping has to look up the children
  // at the time of the call.
  child->transform().SetParent(&parent->transform());
  tw.StepSeconds(0.3f, kFrame);
  // Called without arguments, Stop and Play both reach the effects below, so the child starts
  // emitting again along with its parent.
  parent->Stop();
  EXPECT_FALSE(child->isEmitting());
  parent->Play();
  EXPECT_TRUE(child->isEmitting());
}

}  // namespace
