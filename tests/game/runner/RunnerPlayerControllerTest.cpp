// The runner stands until the run starts, then follows its path and is
// placed sideways by the drag, in either movement type; death stops it.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "game/core/GameManager.h"
#include "game/runner/InputController.h"
#include "game/runner/PowerController.h"
#include "game/runner/RunnerPlayerController.h"
#include "tests/support/TestWorld.h"

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using Movement = RunnerPlayerController::MovementType;

namespace {

// Replaces the base class's reaction to death with a counter, so the tests can tell how often and
// when the death reached the runner. The base Death does not run here, so whatever else stops the
// runner has to happen outside it.
class CountingRunner : public RunnerPlayerController {
 public:
  int deaths = 0;
  void Death() override { ++deaths; }
};

class RunnerTest : public ::testing::Test {
 protected:
  // Sets up the whole scene inside one batch and then steps one frame, so each test begins with a
  // runner whose references were all filled in before the batch closed. The game is not started
  // here; tests that need a run call StartGame themselves.
  void Build(Movement movement, float speed, float slowModifier) {
    tw.world.BeginBatch();
    game = SceneObject::Create("Game")->AddComponent<GameManager>();
    input = SceneObject::Create("Input")->AddComponent<InputController>();
    input->allowInput = true;
    input->swipeInputDirection = InputController::Direction::Horizontal;
    input->inputSensibility = 1;
    path = SceneObject::Create("Path")->AddComponent<engine::Spline>();
    // The path is straight along z and 100 long, so distance run shows up as z alone and any
    // sideways shift comes from the drag.
    path->SetPoints({{Vector3(0, 0, 0)}, {Vector3(0, 0, 50)}, {Vector3(0, 0, 100)}});

    SceneObject* root = SceneObject::Create("Runner");
    follower = root->AddComponent<engine::SplineFollower>();
    // Zero to begin with, so a later value other than zero must have been written by the runner.
    follower->followSpeed = 0;
    power = root->AddComponent<PowerController>();
    power->power = 10;
    animator = root->AddComponent<engine::Animator>();
    engine::LoadErrors errors;
    animator->controller = engine::AnimatorController::Parse(
        nlohmann::json::parse(R"({"parameters": [{"name": "Speed", "type": "Float"}], "clips": [{"name": "Run", "length": 1}],
                                  "defaultState": "Run", "states": [{"name": "Run", "clip": "Run"}]})"),
        "Runner", errors);
    // The body is a child of the root. Sideways steering in the Horizontal type moves this child,
    // while the follower moves the root.
    character = SceneObject::Create("Character");
    character->transform().SetParent(&root->transform(), false);
    runner = root->AddComponent<CountingRunner>();
    runner->movementType = movement;
    runner->speed = speed;
    runner->slowModifier = slowModifier;
    runner->splineFollower = follower;
    runner->character = &character->transform();
    runner->powerController = power;
    runner->animator = animator;
    tw.world.EndBatch();
    tw.Step();
  }
  // A drag of `pixels` to the right over two frames, after a press.
  void Drag(float pixels) {
    // Press, move and release each get a frame of their own, so the input controller sees a change
    // of position between two frames in which the pointer is down. Only x changes; y stays at 400.
    tw.input->PressPointer({500, 400});
    tw.Step();
    tw.input->PressPointer({500 + pixels, 400});
    tw.Step();
    tw.input->ReleasePointer();
    tw.Step();
  }
  Vector3 RunnerPosition() const { return runner->transform().position(); }

  testing_support::TestWorld tw;
  GameManager* game = nullptr;
  InputController* input = nullptr;
  engine::Spline* path = nullptr;
  engine::SplineFollower* follower = nullptr;
  PowerController* power = nullptr;
  engine::Animator* animator = nullptr;
  SceneObject* character = nullptr;
  CountingRunner* runner = nullptr;
};

// The runner was given no path in Build, so both references can be set only by its own search and
// by its passing the result on.
TEST_F(RunnerTest, FindsThePathAndHandsItToTheFollower) {
  Build(Movement::Horizontal, 8, 1);
  EXPECT_EQ(runner->splineToFollow.get(), path);
  EXPECT_EQ(follower->spline.get(), path);
}

TEST_F(RunnerTest, StandsBeforeTheStartWhateverTheDrag) {
  Build(Movement::Horizontal, 8, 1);
  const Vector3 start = RunnerPosition();
  // This drag is twice the 150 pixels that move a running runner by one unit, so a leak before the
  // start would be plain to see.
  Drag(300);
  tw.StepSeconds(1);
  EXPECT_EQ(RunnerPosition(), start);
  EXPECT_EQ(follower->followSpeed, 0);
  EXPECT_EQ(character->transform().localPosition().x, 0);
  // The input controller itself must hold no leftover movement, or the first frame of the run
  // could jump sideways.
  EXPECT_EQ(input->variation, 0);
  EXPECT_EQ(animator->GetFloat("Speed"), 0);
}

// One row per movement type. The type decides two things at once: whether the slow modifier
// counts, and which object takes the sideways shift.
struct MovementCase {
  const char* name;
  Movement movement;
  float speed;
  float slowModifier;
  // Expected speed along the path: speed x slowModifier for Horizontal, speed alone for Bezier.
  float followSpeed;
  // Where a 150-pixel drag to the right lands: on the body or on the follower's offset.
  float bodyX;
  // The counterpart of bodyX. In each row one of the two is 1 and the other 0, so a shift put in
  // both places fails as well.
  float offsetX;
};

class RunnerMovement : public RunnerTest, public ::testing::WithParamInterface<MovementCase> {};

TEST_P(RunnerMovement, RunsAtItsSpeedAndPlacesTheDragWhereItsTypeSays) {
  const MovementCase& c = GetParam();
  Build(c.movement, c.speed, c.slowModifier);
  game->StartGame();
  tw.Step();
  EXPECT_FLOAT_EQ(follower->followSpeed, c.followSpeed);
  EXPECT_TRUE(follower->follow);
  // The animator gets the speed after slowing, the same number as the follower, so the legs match
  // the ground covered.
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), c.followSpeed);
  const float z0 = RunnerPosition().z;
  tw.StepSeconds(1);
  // In one second the runner should cover followSpeed units. The tolerance of 0.2 leaves room for
  // one frame more or less: at speed 8 a frame of 1/60 s is about 0.13.
  EXPECT_NEAR(RunnerPosition().z - z0, c.followSpeed, 0.2f);

  Drag(150);
  EXPECT_FLOAT_EQ(character->transform().localPosition().x, c.bodyX);
  // A follower without offset keys counts as an offset of 0, which also keeps the read of the
  // first key off an empty list.
  EXPECT_FLOAT_EQ(follower->offsetKeys.empty() ? 0 : follower->offsetKeys[0].offset.x, c.offsetX);
}

// Both rows use speed 8 and modifier 0.5. Horizontal runs at 8 x 0.5 = 4 and shifts the body by 1;
// Bezier stays at 8 and shifts the follower's offset by 1.
INSTANTIATE_TEST_SUITE_P(Types, RunnerMovement,
                         ::testing::Values(MovementCase{"HorizontalIsSlowed", Movement::Horizontal, 8, 0.5f, 4, 1, 0},
                                           MovementCase{"BezierIgnoresTheSlowModifier", Movement::Bezier, 8, 0.5f, 8, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerTest, DeathStopsTheRunnerInTheSameFrameAndIgnoresLaterDrags) {
  Build(Movement::Horizontal, 6, 1);
  game->StartGame();
  tw.StepSeconds(0.5f);
  // Power goes from 10 to -10. The death is counted before the next step, so it must be delivered
  // inside AddPower and not on a later frame.
  power->AddPower(-20);
  EXPECT_EQ(runner->deaths, 1);
  tw.Step();
  EXPECT_EQ(follower->followSpeed, 0);
  EXPECT_EQ(animator->GetFloat("Speed"), 0);
  // Taken after the frame in which the speed became 0, so the comparison below does not include
  // movement from before the death.
  const Vector3 stopped = RunnerPosition();
  Drag(300);
  tw.StepSeconds(1);
  EXPECT_EQ(RunnerPosition(), stopped);
  EXPECT_EQ(character->transform().localPosition().x, 0);
}

TEST_F(RunnerTest, DisabledRunnerNoLongerHearsItsDeath) {
  Build(Movement::Horizontal, 6, 1);
  runner->SetEnabled(false);
  // Nobody is listening at this point, so the count stays 0. The second Kill below must still be
  // announced once the runner is enabled again, although the power was already killed.
  power->Kill();
  EXPECT_EQ(runner->deaths, 0);
  runner->SetEnabled(true);
  power->Kill();
  EXPECT_EQ(runner->deaths, 1);
}

// Two paths exist in the world, so a search could return the wrong one. The given path is assigned
// before the batch closes, and neither the start nor the scene notification may replace it.
TEST_F(RunnerTest, KeepsAPathItWasGivenRatherThanSearchingForAnother) {
  tw.world.BeginBatch();
  auto* first = SceneObject::Create("First Path")->AddComponent<engine::Spline>();
  auto* given = SceneObject::Create("Given Path")->AddComponent<engine::Spline>();
  SceneObject* root = SceneObject::Create("Runner");
  auto* own = root->AddComponent<engine::SplineFollower>();
  auto* r = root->AddComponent<RunnerPlayerController>();
  r->splineFollower = own;
  r->splineToFollow = given;
  tw.world.EndBatch();
  // Raises the notification by hand, without loading anything, since it is what makes a runner
  // look for its path.
  engine::SceneManager::sceneLoaded().Invoke(engine::SceneManager::GetActiveScene());
  EXPECT_EQ(r->splineToFollow.get(), given);
  EXPECT_NE(r->splineToFollow.get(), first);
}

TEST_F(RunnerTest, LooksForItsPathAgainWhenASceneHasLoadedButOnlyWhileEnabled) {
  tw.world.BeginBatch();
  SceneObject* root = SceneObject::Create("Runner");
  auto* own = root->AddComponent<engine::SplineFollower>();
  auto* r = root->AddComponent<RunnerPlayerController>();
  r->splineFollower = own;
  tw.world.EndBatch();
  // There is no path in the world yet, so the first search must come back empty; otherwise the
  // rest of the test would prove nothing.
  ASSERT_FALSE(r->splineToFollow);
  auto* late = SceneObject::Create("Late Path")->AddComponent<engine::Spline>();
  r->SetEnabled(false);
  engine::SceneManager::sceneLoaded().Invoke(engine::SceneManager::GetActiveScene());
  EXPECT_FALSE(r->splineToFollow) << "a disabled runner does not listen";
  // Enabling looks once by itself; take the path away to see the notification look too.
  r->SetEnabled(true);
  ASSERT_EQ(r->splineToFollow.get(), late);
  r->splineToFollow = nullptr;
  engine::SceneManager::sceneLoaded().Invoke(engine::SceneManager::GetActiveScene());
  EXPECT_EQ(r->splineToFollow.get(), late);
  // A path found late has to reach the follower too, not just the runner's own field.
  EXPECT_EQ(own->spline.get(), late);
}

// The start yaw and the target direction together choose the case: turning to a side, returning to
// forward, or being stopped by the limit.
struct RotationCase {
  const char* name;
  Vector3 rotationAmount;
  float startYaw;
  // Yaw after one frame of 1/60 s at rotationSpeed 6.
  float yawAfterOneFrame;
};

class RunnerRotation : public RunnerTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(RunnerRotation, TurnsTowardTheAmountFourTimesFasterBackToForwardAndNeverPastTheLimit) {
  const RotationCase& c = GetParam();
  // Speed 0 keeps the runner in place, so the yaw is the one thing that changes. The rotation
  // fields are filled in after Build has stepped, but before the game starts.
  Build(Movement::Horizontal, 0, 1);
  runner->rotationTransform = &character->transform();
  runner->rotationSpeed = 6;
  runner->forwardRotation = engine::Quaternion::identity();
  runner->rotationAmount = c.rotationAmount;
  character->transform().SetLocalRotation(engine::Quaternion::Euler(0, c.startYaw, 0));
  game->StartGame();
  // Exactly one frame, because the expected yaws are those after a single step of the turn.
  tw.Step();
  EXPECT_NEAR(character->transform().localEulerAngles().y, c.yawAfterOneFrame, 0.05f);
}

// Worked through: (1, 0, 1) points to yaw 45, and a tenth of that is 4.5. From 30 back to 0, four
// tenths are 12, which leaves 18. (1, 0, 0) points to 90; a tenth of the 50.5 still to go would
// end at 44.55, past the limit, so the yaw stays at 39.5.
INSTANTIATE_TEST_SUITE_P(
    Modes, RunnerRotation,
    ::testing::Values(
        // Toward a side: a tenth of the way (6 x 1/60).
        RotationCase{"TowardASide", Vector3(1, 0, 1), 0, 4.5f},
        // Back to forward: four times the rate, four tenths of the way.
        RotationCase{"BackToForward", Vector3::forward(), 30, 18},
        // A turn that would end past the largest angle is not applied.
        RotationCase{"NotPastTheLimit", Vector3(1, 0, 0), 39.5f, 39.5f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
