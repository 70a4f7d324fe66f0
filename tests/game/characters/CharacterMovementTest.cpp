// The walker on a small world of boxes: speeds on flat ground, jumping and
// its wait between jumps, gravity and falls, sliding, steering in the air.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "game/characters/CharacterMovement.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

// A walker is driven over boxes one physics step at a time, and its speed, jumps, falls and slides
// are read back from its position and its m_ fields. Each test builds the ground, calls
// MakeWalker, sets options and input, and steps; body and walker are null until MakeWalker has
// run. The recorder overrides OnFell to count reported falls and keep the distance of the latest
// one. The parameterised suites share this fixture and differ only in their case tables.
class FallRecorder : public CharacterMovement {
 public:
  int falls = 0;
  float distance = 0;
  void OnFell(float fallDistance) override {
    ++falls;
    distance = fallDistance;
  }
};

class Walker : public ::testing::Test {
 protected:
  physics_test::PhysicsFixture f;
  SceneObject* body = nullptr;
  FallRecorder* walker = nullptr;

  // A 60 × 60 floor with its top at y = 0, unless `floor` is false.
  void SetUpWorld(bool floor = true) {
    // The box is centred at y = -0.5 and is 1 high, which puts its top at -0.5 + 0.5 = 0.
    if (floor) f.Box(f.Make("Ground", {0, -0.5f, 0}), {60, 1, 60});
  }
  // Takes the height of the feet, while the object's position is one unit above them. A walker
  // standing on the floor therefore reads y = 1, the value the tests compare with.
  void MakeWalker(const Vector3& feet, float yaw = 0) {
    body = f.Make("Walker", feet + Vector3(0, 1, 0));
    body->transform().SetRotation(Quaternion::Euler(0, yaw, 0));
    body->AddComponent<CharacterController>();
    walker = body->AddComponent<FallRecorder>();
  }
  Vector3 Position() const { return body->transform().position(); }
  void Step(int n = 1) { f.StepPhysics(n); }
  void Hold(KeyCode key, bool held) { f.tw.input->SetKey(key, held); }
  // Horizontal velocity measured over `steps` physics steps.
  Vector3 MeasuredVelocity(int steps = 10) {
    // This is an average between two positions with the height left out, so falling or being
    // pushed onto the floor doesn't count. With steps of 0.02 s, ten steps last 0.2 s, and 1.2
    // units covered give a speed of 6.
    Vector3 a = Position();
    Step(steps);
    Vector3 d = Position() - a;
    return Vector3(d.x, 0, d.z) / (steps * f.tw.world.time().fixedDeltaTime);
  }
};

// The cases are filled in by position, so the order of the fields must match the tables. PrintTo
// makes a failure show the case name instead of raw bytes.
struct SpeedCase {
  std::string name;
  friend void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }
  Vector2 input;
  bool limitDiagonal;
  bool shift;
  float yaw;
  Vector3 velocity;
};

class WalkerSpeed : public Walker, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(WalkerSpeed, GroundSpeedFollowsInputAndFrame) {
  const SpeedCase& c = GetParam();
  SetUpWorld();
  MakeWalker({0, 0, 0}, c.yaw);
  walker->m_LimitDiagonalSpeed = c.limitDiagonal;
  walker->SetInput(c.input);
  Hold(KeyCode::LeftShift, c.shift);
  // Lets the walker settle on the floor and reach its speed before measuring begins.
  Step(10);
  Vector3 v = MeasuredVelocity();
  EXPECT_NEAR(v.x, c.velocity.x, 0.1f);
  EXPECT_NEAR(v.z, c.velocity.z, 0.1f);
  EXPECT_TRUE(walker->m_Grounded);
}

// Walking speed is 6 and running speed 11. A limited diagonal keeps the total at 6, so each axis
// gets 6 / √2 = 4.2426; unlimited, both axes get the full 6. An input of 5 counts as 1, and a yaw
// of 90 degrees turns forward from +z to +x.
INSTANTIATE_TEST_SUITE_P(Speeds, WalkerSpeed,
                         ::testing::Values(SpeedCase{"Forward", {0, 1}, true, false, 0, {0, 0, 6}},
                                           SpeedCase{"Strafe", {1, 0}, true, false, 0, {6, 0, 0}},
                                           SpeedCase{"DiagonalLimited", {1, 1}, true, false, 0, {4.2426f, 0, 4.2426f}},
                                           SpeedCase{"DiagonalUnlimited", {1, 1}, false, false, 0, {6, 0, 6}},
                                           SpeedCase{"ClampedToOne", {5, 0}, true, false, 0, {6, 0, 0}},
                                           SpeedCase{"RunningWithShift", {0, 1}, true, true, 0, {0, 0, 11}},
                                           SpeedCase{"ForwardIsTheObjectsForward", {0, 1}, true, false, 90, {6, 0, 0}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Walker, StandingStillPushesDownByTheAntiBumpSpeed) {
  SetUpWorld();
  MakeWalker({0, 0, 0});
  Step(5);
  ASSERT_TRUE(walker->m_Grounded);
  Step();
  // A grounded step sets the downward speed to 0.75 times the walking speed, then one step of
  // gravity is added: -4.5 - 0.4 = -4.9. The floor takes up the push, so the height stays at 1.
  EXPECT_NEAR(walker->m_MoveDirection.y, -0.75f * 6 - 20 * 0.02f, 1e-4);
  EXPECT_NEAR(Position().y, 1, 0.1f);
}

struct JumpCase {
  std::string name;
  friend void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }
  int antiBunnyHop;
  int releasedSteps;  // grounded steps with the button released after landing (-1: never released)
  bool jumpsAgain;
};

class WalkerJump : public Walker, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(WalkerJump, NextJumpWaitsForEnoughGroundedStepsReleased) {
  const JumpCase& c = GetParam();
  SetUpWorld();
  MakeWalker({0, 0, 0});
  walker->m_AntiBunnyHopFactor = c.antiBunnyHop;
  Hold(KeyCode::Space, true);
  int jumps = 0;
  bool rising = false;
  // Counts a jump only when the upward speed passes 7 from below. Gravity takes off just 0.4 per
  // step, so a single jump can stay above 7 for several steps, and without the rising flag each of
  // them would count.
  auto step = [&] {
    Step();
    bool up = walker->m_MoveDirection.y > 7;
    if (up && !rising) ++jumps;
    rising = up;
  };
  // Held from the start: the first jump comes at the first grounded step.
  for (int i = 0; i < 5 && jumps == 0; ++i) step();
  ASSERT_EQ(jumps, 1);
  // Standing height is 1, so this shows that the body really left the floor and not only that its
  // speed changed.
  EXPECT_GT(Position().y, 1.05f);
  while (!walker->m_Grounded) step();
  if (c.releasedSteps >= 0) {
    // The button state reaches the physics step one frame late: the landing
    // step and the next one still see it held.
    Hold(KeyCode::Space, false);
    for (int i = 0; i < c.releasedSteps; ++i) step();
    Hold(KeyCode::Space, true);
  }
  // The count must match exactly, so a third jump within these 30 steps would fail as well.
  for (int i = 0; i < 30; ++i) step();
  EXPECT_EQ(jumps, c.jumpsAgain ? 2 : 1);
}

// With a factor of 3, two released steps are too few and three are just enough. A factor of 0
// removes the wait, so even a held button jumps again.
INSTANTIATE_TEST_SUITE_P(Jumps, WalkerJump,
                         ::testing::Values(JumpCase{"HeldGivesOneJump", 1, -1, false},
                                           JumpCase{"ReleasedOneStep", 1, 1, true},
                                           JumpCase{"ReleasedTooShort", 3, 2, false},
                                           JumpCase{"ReleasedLongEnough", 3, 3, true},
                                           JumpCase{"NoWaitJumpsWhileHeld", 0, -1, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Walker, GravityAcceleratesAFall) {
  SetUpWorld(false);
  MakeWalker({0, 50, 0});
  const float dt = 0.02f;
  Step(25);
  // 25 steps of 0.02 s at 20 per second squared give -10.
  EXPECT_NEAR(walker->m_MoveDirection.y, -20 * 25 * dt, 1e-3);
  // Each step adds gravity before it moves, so the drops grow as 1, 2, ... 25 times 20 * 0.02 *
  // 0.02 = 0.008. They sum to 0.008 * 325 = 2.6, which takes the body from 51 to 48.4.
  EXPECT_NEAR(Position().y, 51 - 20 * dt * dt * 25 * 26 / 2, 1e-3);
  EXPECT_TRUE(walker->m_Falling);
}

struct FallCase {
  std::string name;
  friend void PrintTo(const FallCase& c, std::ostream* os) { *os << c.name; }
  float height;
  int falls;
};

class WalkerFall : public Walker, public ::testing::WithParamInterface<FallCase> {};

TEST_P(WalkerFall, LandingReportsOnlyFallsAboveTheThreshold) {
  SetUpWorld();
  MakeWalker({0, GetParam().height, 0});
  // 150 steps are 3 s, while a fall of 12 units takes about 1.1 s, so both cases have landed by
  // then.
  Step(150);
  ASSERT_TRUE(walker->m_Grounded);
  EXPECT_EQ(walker->falls, GetParam().falls);
  if (GetParam().falls) {
    // Checked only when a fall was reported, because distance otherwise keeps its initial 0.
    EXPECT_NEAR(walker->distance, GetParam().height, 0.1f);
  }
}

// The two heights bracket the threshold without fixing its exact value.
INSTANTIATE_TEST_SUITE_P(Falls, WalkerFall,
                         ::testing::Values(FallCase{"TwelveUnits", 12, 1}, FallCase{"EightUnits", 8, 0}),
                         [](const auto& info) { return info.param.name; });

struct SlideCase {
  std::string name;
  friend void PrintTo(const SlideCase& c, std::ostream* os) { *os << c.name; }
  float rampAngle;  // about z: the ground goes down toward +x
  bool tagged;
  bool slideOverLimit;
  bool slideTagged;
  bool slides;
};

class WalkerSlide : public Walker, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(WalkerSlide, SlidesDownOnlyWhereAllowed) {
  const SlideCase& c = GetParam();
  SceneObject* ramp = f.Make("Ramp", {0, -0.5f, 0});
  // A positive turn about z would raise the +x side, so the angle is negated to make +x the
  // downhill direction.
  ramp->transform().SetRotation(Quaternion::Euler(0, 0, -c.rampAngle));
  if (c.tagged) ramp->SetTag("Slide");
  f.Box(ramp, {80, 1, 20});
  // Tilting the ramp about its centre lifts the surface at x = 0 to -0.5 + 0.5 / cos(angle). That
  // is about 0.28 at 50 degrees, so feet at 0.3 start above it for each ramp in the table.
  MakeWalker({0, 0.3f, 0});
  walker->m_SlideWhenOverSlopeLimit = c.slideOverLimit;
  walker->m_SlideOnTaggedObjects = c.slideTagged;
  walker->SetInput({0, 1});  // forward is +z, across the slope
  Step(10);
  Vector3 v = MeasuredVelocity();
  if (c.slides) {
    EXPECT_FALSE(walker->m_PlayerControl);
    // The slide speed of 12 runs along the slope and only its horizontal share is measured. At 50
    // degrees that is 12 * 0.643 = 7.7, and the 0.9 leaves a margin, giving a limit of about 6.9.
    EXPECT_GT(v.x, 12 * std::cos(c.rampAngle * Mathf::Deg2Rad) * 0.9f);  // downhill at the slide speed
    EXPECT_NEAR(v.z, 0, 0.2f);
  } else {
    EXPECT_TRUE(walker->m_PlayerControl);
    EXPECT_GT(v.z, 5.0f);  // walks where it is told
  }
}

// 50 degrees counts as over the slope limit and 20 does not. The untagged gentle ramp has both
// options on but meets neither condition, and tagged flat ground has no downhill direction to
// slide in.
INSTANTIATE_TEST_SUITE_P(Slides, WalkerSlide,
                         ::testing::Values(SlideCase{"SteepWhenAllowed", 50, false, true, false, true},
                                           SlideCase{"TaggedGentleRamp", 20, true, false, true, true},
                                           SlideCase{"TaggedButNotAllowed", 20, true, false, false, false},
                                           SlideCase{"GentleRampUntagged", 20, false, true, true, false},
                                           SlideCase{"TaggedFlatGroundWalks", 0, true, false, true, false}),
                         [](const auto& info) { return info.param.name; });

struct AirCase {
  std::string name;
  friend void PrintTo(const AirCase& c, std::ostream* os) { *os << c.name; }
  bool airControl;
  float airSpeedX;
};

class WalkerAir : public Walker, public ::testing::WithParamInterface<AirCase> {};

TEST_P(WalkerAir, SteeringInTheAirOnlyWithAirControl) {
  SetUpWorld();
  MakeWalker({0, 0, 0});
  walker->m_AirControl = GetParam().airControl;
  walker->m_JumpSpeed = 12;  // long enough in the air to measure
  // The walker settles without input, so it takes off with no sideways speed and any speed
  // measured later was gained in the air.
  Step(5);
  Hold(KeyCode::Space, true);
  Step(3);
  ASSERT_FALSE(walker->m_Grounded);
  // The input is set only after the walker has left the ground; given earlier, it would carry a
  // ground speed into the jump and blur the two cases.
  walker->SetInput({1, 0});
  Step(2);
  Vector3 v = MeasuredVelocity(10);
  // Asserted again because touching down during the measurement would give ground speed. A jump
  // speed of 12 lasts about 2 * 12 / 20 = 1.2 s, or 60 steps, far more than the few used here.
  ASSERT_FALSE(walker->m_Grounded);
  EXPECT_NEAR(v.x, GetParam().airSpeedX, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Air, WalkerAir,
                         ::testing::Values(AirCase{"WithAirControl", true, 6}, AirCase{"WithoutAirControl", false, 0}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
