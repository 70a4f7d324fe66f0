// The drag becomes a bounded lateral position; the excess past a bound is kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/runner/InputController.h"
#include "tests/support/TestWorld.h"

using engine::Vector2;

namespace {

class InputControllerTest : public ::testing::Test {
 protected:
  // Every setting the tests depend on is fixed here rather than left to defaults. The bounds are
  // symmetric and a unit is wide enough that a drag of 450 pixels overshoots them by one.
  InputController* Make(InputController::Direction direction = InputController::Direction::Horizontal) {
    auto* input = engine::SceneObject::Create("Input")->AddComponent<InputController>();
    input->allowInput = true;
    input->swipeInputDirection = direction;
    input->inputSensibility = 1;
    input->bounds = {-2, 2};
    return input;
  }
  // One frame with the pointer at `p` (held), then one sample.
  float Frame(InputController* input, Vector2 p, bool held = true) {
    // The pointer is set before the step so that the frame sees it, and the sample is taken after.
    // Swapping these would make every expected position lag by a frame.
    if (held) tw.input->PressPointer(p);
    else tw.input->ReleasePointer();
    tw.Step();
    return input->SwipeInput();
  }
  testing_support::TestWorld tw;
};

// `position` is held within the bounds, `variation` is not: it also keeps the part of the drag
// that went past a bound.
struct DragCase {
  const char* name;
  // Pointer x positions after the press at x = 500, one frame each.
  std::vector<float> moves;
  float position;
  float variation;
};

class SwipeDrag : public InputControllerTest, public ::testing::WithParamInterface<DragCase> {};

// The first frame is the press, which sets the reference point and moves nothing. Of the moves
// after it, just the last result is checked.
TEST_P(SwipeDrag, MovesByDragOverOneHundredFiftyPixelsPerUnitWithinTheBounds) {
  InputController* input = Make();
  Frame(input, {500, 300});
  float last = 0;
  for (float x : GetParam().moves) last = Frame(input, {x, 300});
  EXPECT_FLOAT_EQ(last, GetParam().position);
  EXPECT_FLOAT_EQ(input->swipeValue, GetParam().position);
  EXPECT_FLOAT_EQ(input->variation, GetParam().variation);
}

// A drag to 950 is (950 - 500) / 150 = 3 units, stopped at 2 with a variation of 3. Going back to
// 800 brings the variation to 2, still at the bound, and 650 brings it to 1, which finally moves
// the position.
INSTANTIATE_TEST_SUITE_P(
    Drags, SwipeDrag,
    ::testing::Values(DragCase{"OneUnitRight", {650}, 1, 1},
                      DragCase{"StopsAtTheUpperBound", {950}, 2, 3},
                      DragCase{"BackByTheExcessStaysAtTheBound", {950, 800}, 2, 2},
                      DragCase{"FurtherBackLeavesTheBound", {950, 800, 650}, 1, 1},
                      DragCase{"StopsAtTheLowerBound", {200, 50}, -2, -3},
                      DragCase{"StepwiseDragAddsUp", {575, 650, 725}, 1.5f, 1.5f},
                      DragCase{"PressWithoutMovement", {500, 500}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputControllerTest, LiftingTheFingerKeepsThePositionAndANewPressStartsFromIt) {
  InputController* input = Make();
  Frame(input, {500, 0});
  Frame(input, {650, 0});
  EXPECT_FLOAT_EQ(Frame(input, {650, 0}, false), 1);
  EXPECT_EQ(input->beginTouchMousePos, engine::Vector3::zero());
  // The press frame only records where the finger is; a jump there is no drag.
  EXPECT_FLOAT_EQ(Frame(input, {100, 0}), 1);
  // From 100 to 175 is 75 pixels, half a unit on top of the kept 1. Had the jump from 650 to 100
  // been counted, the position would have gone to the lower bound.
  EXPECT_FLOAT_EQ(Frame(input, {175, 0}), 1.5f);
}

// The drag to 950 would add two units. SwipeInput() still has to return the held position, not
// zero, when input is off.
TEST_F(InputControllerTest, WithoutAllowInputThePositionStays) {
  InputController* input = Make();
  Frame(input, {500, 0});
  Frame(input, {650, 0});
  input->allowInput = false;
  EXPECT_FLOAT_EQ(Frame(input, {950, 0}), 1);
  EXPECT_FLOAT_EQ(input->variation, 1);
}

TEST_F(InputControllerTest, WhilePausedADragDoesNotSteerAndIsNotCountedAfterwards) {
  InputController* input = Make();
  Frame(input, {500, 0});
  Frame(input, {650, 0});
  engine::Time::SetTimeScale(0);
  EXPECT_FLOAT_EQ(Frame(input, {950, 0}), 1);
  EXPECT_FLOAT_EQ(input->variation, 1);
  engine::Time::SetTimeScale(1);
  // Steering goes on from where the finger is now.
  EXPECT_FLOAT_EQ(Frame(input, {1025, 0}), 1.5f);
}

// The vertical drag is 75 / 150 = 0.5, doubled by the sensibility to 1. The pointer also moves 400
// pixels sideways, which would reach the bound if x were read.
TEST_F(InputControllerTest, VerticalDirectionSteersWithTheYAxisAndSensibility) {
  InputController* input = Make(InputController::Direction::Vertical);
  input->inputSensibility = 2;
  Frame(input, {500, 100});
  EXPECT_FLOAT_EQ(Frame(input, {900, 175}), 1);
}

}  // namespace
