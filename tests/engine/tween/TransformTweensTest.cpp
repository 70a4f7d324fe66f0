// Transform shortcuts: additive rotations, jumps and shakes end where they
// should and stay within their bounds on the way.
#include <gtest/gtest.h>

#include "engine/platform/LogCapture.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Runs the transform shortcuts and the TweenAnimation component on one box, mostly comparing its
// pose half way and at the end with a worked result. The fixture creates the world first, then the
// box, and keeps a reference to its transform that lasts as long as the box does. Most tests set a
// linear ease so that half the time means half the change. Time moves in whole frames of 1/64 s.
constexpr float kFrame = 1.0f / 64;

class TransformTweening : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  Transform& t = SceneObject::Create("Box")->transform();
  void Seconds(float s) { tw.Step(static_cast<int>(s / kFrame + 0.5f), kFrame); }
};

TEST_F(TransformTweening, AnAddedRotationTurnsFromTheStartRotation) {
  t.SetRotation(Quaternion::Euler(0, 30, 0));
  // Half of the added 90 degrees on top of the starting 30 gives 75, and all of it gives 120.
  TransformTweens::Rotate(t, {0, 90, 0}, 1, RotateMode::WorldAxisAdd)->SetEase(Ease::Linear);
  Seconds(0.5f);
  EXPECT_LT(Quaternion::Angle(t.rotation(), Quaternion::Euler(0, 75, 0)), 0.01f);
  Seconds(0.5f);
  EXPECT_LT(Quaternion::Angle(t.rotation(), Quaternion::Euler(0, 120, 0)), 0.01f);
}

TEST_F(TransformTweening, AFullTurnAboutEveryAxisPassesThroughOtherRotationsAndEndsAtTheStart) {
  t.SetRotation(Quaternion::Euler(10, 20, 30));
  const Quaternion start = t.rotation();
  // The end rotation equals the start, so blending straight between the two would not move at all.
  // The angles themselves have to be tweened: after a quarter, each axis has turned 90 degrees.
  TransformTweens::Rotate(t, {360, 360, 360}, 1, RotateMode::LocalAxisAdd)->SetEase(Ease::Linear);
  Seconds(0.25f);
  EXPECT_GT(Quaternion::Angle(t.rotation(), start), 10);
  Seconds(0.75f);
  EXPECT_LT(Quaternion::Angle(t.rotation(), start), 0.01f);
}

TEST_F(TransformTweening, AJumpArcsOverTheLineAndLandsOnTheEnd) {
  t.SetLocalPosition({0, 0, 0});
  // One jump of height 1 in one second: half way, x is 2 and y is at the top of the arc. The arc's
  // height is gone again at the end, leaving y at 0.
  TransformTweens::LocalJump(t, {4, 0, 0}, 1, 1, 1)->SetEase(Ease::Linear);
  Seconds(0.5f);
  EXPECT_NEAR(t.localPosition().x, 2, 1e-5f);
  EXPECT_NEAR(t.localPosition().y, 1, 1e-5f);
  Seconds(0.5f);
  EXPECT_EQ(t.localPosition(), Vector3(4, 0, 0));
}

TEST_F(TransformTweening, AShakeStaysWithinItsStrengthAndEndsAtTheStart) {
  t.SetLocalRotation(Quaternion::Euler(0, 45, 0));
  const Quaternion start = t.localRotation();
  TransformTweens::ShakeRotation(t, 0.5f, {0, 0, 2}, 10, 90, true);
  float largest = 0;
  // 0.5 s is 32 frames, so these 31 samples all fall inside the shake and the step after the loop
  // is the one that ends it.
  for (int i = 0; i < 31; ++i) {
    tw.Step(1, kFrame);
    largest = std::max(largest, Quaternion::Angle(t.localRotation(), start));
  }
  // The lower bound proves that it shakes at all; the upper one is the strength of 2 degrees with
  // a little room for rounding.
  EXPECT_GT(largest, 0.5f);
  EXPECT_LE(largest, 2.001f);
  tw.Step(1, kFrame);
  EXPECT_LT(Quaternion::Angle(t.localRotation(), start), 0.001f);
}

TEST_F(TransformTweening, AUniformScaleSetsEveryAxis) {
  TransformTweens::Scale(t, 3, 1);
  Seconds(1);
  EXPECT_EQ(t.localScale(), Vector3(3, 3, 3));
}

}  // namespace

#include "engine/tween/TweenAnimation.h"

namespace {

TEST_F(TransformTweening, AContentTweenPlaysOnStartAndReplaysFromThePresentState) {
  auto* anim = t.sceneObject().AddComponent<TweenAnimation>();
  anim->animationType = "Scale";
  anim->endValue = Vector3::zero();
  anim->isFrom = true;  // pop in from nothing to the present scale
  anim->duration = 0.5f;
  anim->ease = Ease::Linear;
  int completions = 0;
  anim->onComplete.AddListener([&] { ++completions; });
  // The tween begins in this frame and shows its first value, zero, without using up time: the
  // next 0.25 s bring it to exactly half.
  tw.Step(1, kFrame);
  EXPECT_EQ(t.localScale(), Vector3::zero());
  Seconds(0.25f);
  EXPECT_NEAR(t.localScale().x, 0.5f, 1e-4f);
  Seconds(0.25f);
  EXPECT_EQ(t.localScale(), Vector3::one());
  EXPECT_EQ(completions, 1);
  // The scale is back at one, so the rebuilt tween again runs from zero to one. The listener stays
  // attached, which is why the count goes on to 2.
  anim->RebuildAndPlay();
  tw.Step(1, kFrame);
  EXPECT_LT(t.localScale().x, 0.1f);
  Seconds(0.5f);
  EXPECT_EQ(completions, 2);
}

TEST_F(TransformTweening, AnUnknownContentTweenKindIsReported) {
  // Must exist before the step, because the kind is looked up when the component starts, not when
  // the field is set.
  LogCapture capture;
  auto* anim = t.sceneObject().AddComponent<TweenAnimation>();
  anim->animationType = "Wobble";
  tw.Step(1, kFrame);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "no animation type 'Wobble'"));
  EXPECT_FALSE(anim->tween());
}

}  // namespace
