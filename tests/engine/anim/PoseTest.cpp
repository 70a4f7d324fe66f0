// Poses: clip curves sampled onto the model's parts by path, rest poses for
// what the playing clip leaves alone, cross-fades on transitions, the state's
// speed, clip files, and events once per lap whatever the frame rate.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/AnimationClipLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/data/Reflect.h"
#include "engine/platform/LogCapture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/anim/AnimFixture.h"
#include "tests/support/CaseName.h"

using namespace engine;

namespace {

// A model: Body with an Arm below it; the arm rests turned 30 degrees about y.
const char* kPoses = R"({
  "parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Pace", "type": "Float", "default": 1},
                 {"name": "Back", "type": "Trigger"}],
  "clips": [
    {"name": "Still", "length": 1, "loop": true},
    {"name": "Swing", "length": 1, "loop": true, "curves": [
      {"path": "Body/Arm", "property": "rotation", "interpolation": "Linear",
       "keys": [[0, [0, 0, 0]], [0.5, [90, 0, 0]], [1, [0, 0, 0]]]}]},
    {"name": "Sway", "length": 1, "loop": true, "curves": [
      {"path": "Body", "property": "position", "interpolation": "Linear", "keys": [[0, [0, 0, 0]], [0.5, [0, 0, 2]]]}]},
    {"name": "Raise", "length": 1, "curves": [
      {"path": "Body", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 2, 0]]]},
      {"path": "Body", "property": "scale", "interpolation": "Linear", "keys": [[0, [1, 1, 1]], [1, [2, 1, 1]]]}]},
    {"name": "Hold", "length": 1, "loop": true, "curves": [
      {"path": "Body/Arm", "property": "rotation", "keys": [[0, [90, 0, 0]]]}]},
    {"name": "Bob", "length": 1, "loop": true, "curves": [
      {"path": "Body", "property": "position", "keys": [[0, [0, 0, 0]], [0.25, [0, 1, 0]], [0.5, [0, 0, 0]], [0.75, [0, -1, 0]]]}]},
    {"name": "Breathe", "length": 1, "loop": true, "curves": [
      {"path": "Body", "property": "position", "keys": [[0, [0, 0, 0]], [0.5, [0, 1, 0]], [1, [0, 0, 0]]]}]}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": "Still", "transitions": [{"to": "Hold", "conditions": [{"parameter": "Go"}], "duration": 0.2}]},
    {"name": "Hold", "clip": "Hold", "transitions": [{"to": "Idle", "conditions": [{"parameter": "Back"}], "duration": 0}]},
    {"name": "Swing", "clip": "Swing", "speed": 0.5, "speedParameter": "Pace"},
    {"name": "Sway", "clip": "Sway"},
    {"name": "Raise", "clip": "Raise"},
    {"name": "Bob", "clip": "Bob"},
    {"name": "Breathe", "clip": "Breathe"}
  ]
})";

// Builds a fresh Model for each test and lets the derived fixtures share it through the animator,
// body and arm pointers. Curve paths start below the object that carries the Animator, so
// "Body/Arm" reaches the Arm without naming Model.
class Posing : public ::testing::Test, public AnimFixture {
 protected:
  Animator* animator = nullptr;
  Transform* body = nullptr;
  Transform* arm = nullptr;
  void SetUp() override {
    Controller("Poses", kPoses);
    SceneObject* model = SceneObject::Create("Model");
    SceneObject* b = SceneObject::Create("Body");
    b->transform().SetParent(&model->transform(), false);
    SceneObject* a = SceneObject::Create("Arm");
    a->transform().SetParent(&b->transform(), false);
    // The resting offset is not zero, so a test can tell a position that was left alone from one
    // that was reset to the origin.
    a->transform().SetLocalPosition(Vector3(0.5f, 0, 0));
    // The arm is turned before the controller is assigned, so these 30 degrees are the rest pose
    // that the tests expect back. An identity rotation here could not be told apart from a pose
    // that was merely cleared.
    a->transform().SetLocalRotation(Quaternion::Euler(0, 30, 0));
    body = &b->transform();
    arm = &a->transform();
    animator = model->AddComponent<Animator>();
    LoadErrors errors;
    animator->SetRuntimeAnimatorController(AnimatorControllerLibrary::Load("Poses", &errors));
    // The streamed text is evaluated only when the assertion fails, so errors[0] is not read from
    // an empty list. A fatal failure in SetUp also keeps the test body from running.
    ASSERT_TRUE(errors.empty()) << errors[0].ToString();
  }
};

// Rotations are compared by the angle between them, not by Euler values, because several Euler
// triples describe the same turn, above all at the 90 degrees about x used here.
float AngleBetween(const Quaternion& a, const Quaternion& b) { return Quaternion::Angle(a, b); }

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected) {
  // The tolerance is on the length of the difference, so small errors on all three axes add up
  // against the one limit.
  if ((actual - expected).magnitude() < 1e-3f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

struct SampleCase {
  std::string name;
  std::string state;
  // May lie beyond the clip's length, which is how the cases reach later laps and the time after
  // the end.
  float seconds;  // into the state
  std::string part;  // "Body" or "Arm"
  TransformProperty property;
  // Holds a position, a scale or Euler degrees, depending on property.
  Vector3 expected;  // rotation as Euler degrees
};

class PoseSamples : public Posing, public ::testing::WithParamInterface<SampleCase> {};

// Plays the state twice: once to learn its length, then again at the wanted moment, since Play
// takes its start as a fraction of that length. The 45 degrees expected from Swing at 0.25 need a
// length of 1, the clip's own, so the state's speed of 0.5 must not enter into it.
TEST_P(PoseSamples, PutThePartWhereTheCurveIsAtThatTime) {
  const SampleCase& c = GetParam();
  animator->Play(c.state);
  // A step of zero moves no time but lets the Play take effect, so that the state info read next
  // belongs to c.state.
  animator->Evaluate(0);
  const float length = animator->GetCurrentAnimatorStateInfo().length;
  // The fraction may exceed 1: 1.75 seconds of a clip of length 1 means one whole lap and three
  // quarters of the next.
  animator->Play(c.state, c.seconds / length);
  animator->Evaluate(0);
  // Everything other than "Arm" is taken as the Body, so a misspelt part in a case would be
  // checked against the wrong transform.
  Transform* t = c.part == "Arm" ? arm : body;
  switch (c.property) {
    case TransformProperty::Position: EXPECT_TRUE(Near(t->localPosition(), c.expected)); break;
    case TransformProperty::Scale: EXPECT_TRUE(Near(t->localScale(), c.expected)); break;
    case TransformProperty::Rotation:
      EXPECT_LT(AngleBetween(t->localRotation(), Quaternion::Euler(c.expected)), 0.05f)
          << "euler " << t->localEulerAngles().x << ", " << t->localEulerAngles().y << ", " << t->localEulerAngles().z;
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Times, PoseSamples,
    ::testing::Values(
        SampleCase{"LinearBetweenKeys", "Swing", 0.25f, "Arm", TransformProperty::Rotation, {45, 0, 0}},
        SampleCase{"OnAKey", "Swing", 0.5f, "Arm", TransformProperty::Rotation, {90, 0, 0}},
        SampleCase{"LoopWrapsIntoTheNextLap", "Swing", 1.75f, "Arm", TransformProperty::Rotation, {45, 0, 0}},
        SampleCase{"LoopManyLapsInWrapsLikeTheFirst", "Swing", 1000.25f, "Arm", TransformProperty::Rotation, {45, 0, 0}},
        SampleCase{"LoopWithoutClosingKeyRunsBackToTheFirst", "Sway", 0.75f, "Body", TransformProperty::Position, {0, 0, 1}},
        SampleCase{"SmoothEasesOutOfTheFirstKey", "Raise", 0.25f, "Body", TransformProperty::Position, {0, 0.3125f, 0}},
        SampleCase{"SmoothHalfway", "Raise", 0.5f, "Body", TransformProperty::Position, {0, 1, 0}},
        SampleCase{"SmoothPassesThroughEveryKey", "Bob", 0.25f, "Body", TransformProperty::Position, {0, 1, 0}},
        SampleCase{"SmoothLoopTakesItsSlopeAcrossTheWrap", "Bob", 0.125f, "Body", TransformProperty::Position, {0, 0.625f, 0}},
        SampleCase{"SmoothLoopsClosingKeyIsTheNextLapsFirst", "Breathe", 0.25f, "Body", TransformProperty::Position, {0, 0.5f, 0}},
        SampleCase{"EndOfAClipThatDoesNotLoopHolds", "Raise", 1.5f, "Body", TransformProperty::Position, {0, 2, 0}},
        SampleCase{"Scale", "Raise", 0.5f, "Body", TransformProperty::Scale, {1.5f, 1, 1}},
        SampleCase{"UnanimatedPropertyKeepsItsPose", "Swing", 0.25f, "Arm", TransformProperty::Position, {0.5f, 0, 0}}),
    testing_support::ByName());

// Swing turns only the Arm and Sway moves only the Body, so after the switch no curve drives the
// Arm and its rest rotation has to be put back.
TEST_F(Posing, APartTheNewClipLeavesAloneReturnsToItsRestPose) {
  animator->Play("Swing", 0.5f);
  animator->Evaluate(0);
  // Proves that the arm really left its rest pose; otherwise the last check would also pass if
  // Swing had never moved it.
  ASSERT_LT(AngleBetween(arm->localRotation(), Quaternion::Euler(90, 0, 0)), 0.05f);
  animator->Play("Sway");
  animator->Evaluate(0);
  EXPECT_LT(AngleBetween(arm->localRotation(), Quaternion::Euler(0, 30, 0)), 0.05f);
}

TEST_F(Posing, TheStateSpeedAndItsParameterScaleTheClipTime) {
  animator->Play("Swing");
  animator->SetFloat("Pace", 4);  // 0.5 × 4: two seconds of clip per second
  // 0.125 s at twice the speed is 0.25 of clip time, halfway to the key of 90 degrees. With the
  // state's speed alone the arm would be at 11.25 degrees, with the parameter alone at 90.
  animator->Evaluate(0.125f);
  EXPECT_LT(AngleBetween(arm->localRotation(), Quaternion::Euler(45, 0, 0)), 0.05f);
}

struct FadeCase {
  std::string name;
  // The first frame both takes the transition and counts towards the fade, so {0.05} already gives
  // a quarter of 0.2 s.
  std::vector<float> frames;  // frame times after the trigger
  // Stands for a share of the fade: 22.5 of 90 is a quarter of the way. The true path also unwinds
  // the resting 30 degrees about y.
  float expectedDegrees;      // the arm's turn about x
};

class CrossFades : public Posing, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(CrossFades, BlendFromThePoseAtTheTransition) {
  // Enters the default state first, so that the trigger finds Idle's transition and the fade has a
  // pose to start from.
  animator->Evaluate(0);  // Idle: the arm at rest
  animator->SetTrigger("Go");
  for (float dt : GetParam().frames) animator->Evaluate(dt);
  // The target counts as the current state from the start of the fade, not from its end: the first
  // case gets here with only a quarter of it done.
  ASSERT_EQ(animator->currentStateName(), "Hold");
  // The expected pose is rebuilt from the two end poses, so the test pins a spherical blend that
  // advances evenly with time.
  const Quaternion expected = Quaternion::Slerp(Quaternion::Euler(0, 30, 0), Quaternion::Euler(90, 0, 0),
                                                GetParam().expectedDegrees / 90.0f);
  EXPECT_LT(AngleBetween(arm->localRotation(), expected), 0.05f);
}

// The fade is 0.2 s; the expectation is the share of the way from rest to the held pose, in degrees of 90.
INSTANTIATE_TEST_SUITE_P(Durations, CrossFades,
                         ::testing::Values(FadeCase{"FirstFrameQuarter", {0.05f}, 22.5f},
                                           FadeCase{"Halfway", {0.05f, 0.05f}, 45},
                                           FadeCase{"Done", {0.1f, 0.1f}, 90},
                                           FadeCase{"StaysDone", {0.1f, 0.1f, 0.3f}, 90}),
                         testing_support::ByName());

// Leaves Hold while the fade into it is still running, which shows that a transition can be taken
// in the middle of another one's fade.
TEST_F(Posing, AFadeOfZeroSnapsAndAnInterruptedFadeStartsFromWhereItWas) {
  animator->Evaluate(0);
  animator->SetTrigger("Go");
  animator->Evaluate(0.1f);  // halfway to the held pose
  // Kept as a copy, because the next Evaluate moves the arm.
  const Quaternion halfway = arm->localRotation();
  animator->SetTrigger("Back");  // duration 0: straight back to rest
  // With a duration of 0 the rest pose must be complete within this one short frame, although the
  // arm was halfway to the held pose before it.
  animator->Evaluate(0.01f);
  ASSERT_EQ(animator->currentStateName(), "Idle");
  EXPECT_LT(AngleBetween(arm->localRotation(), Quaternion::Euler(0, 30, 0)), 0.05f);
  // The halfway pose is checked by its distance from rest, which must be half of the whole angle
  // between the two end poses.
  const float whole = AngleBetween(Quaternion::Euler(0, 30, 0), Quaternion::Euler(90, 0, 0));
  EXPECT_NEAR(AngleBetween(halfway, Quaternion::Euler(0, 30, 0)), whole / 2, 0.5f);
}

// The curve of the absent Leg comes first in the list, so the Body moves only if a path that
// cannot be found does not stop the curves after it.
TEST_F(Posing, AMissingPartIsReportedOnceAndTheOthersStillMove) {
  const char* text = R"({"clips": [{"name": "Odd", "length": 1, "loop": true, "curves": [
      {"path": "Body/Leg", "property": "rotation", "keys": [[0, [10, 0, 0]]]},
      {"path": "Body", "property": "position", "keys": [[0, [0, 3, 0]]]}]}],
    "states": [{"name": "Odd", "clip": "Odd"}]})";
  Controller("Odd", text);
  // Capturing starts before the controller is assigned, so the warning is counted whether it comes
  // with the assignment or with the first frame.
  LogCapture log;
  animator->SetRuntimeAnimatorController(AnimatorControllerLibrary::Load("Odd"));
  animator->Evaluate(0.1f);
  // The second frame is what shows that the warning is not repeated.
  animator->Evaluate(0.1f);
  // A curve with a single key holds its value at all times, so the result does not depend on the
  // 0.2 s played.
  EXPECT_TRUE(Near(body->localPosition(), Vector3(0, 3, 0)));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Body/Leg'"));
}

TEST_F(Posing, AClipWithoutCurvesMovesNothing) {
  // Set after the controller was assigned, so the body no longer stands where it rested then. If
  // rest poses were written back for parts that no clip has touched, this position would be lost.
  body->SetLocalPosition(Vector3(1, 2, 3));
  animator->Evaluate(0.3f);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_TRUE(Near(body->localPosition(), Vector3(1, 2, 3)));
  EXPECT_LT(AngleBetween(arm->localRotation(), Quaternion::Euler(0, 30, 0)), 0.05f);
}

// The file runs for 2 s and the entry asks for 1, so all times in it are halved: the event moves
// from 1 to 0.5 and the top key from 1 to 0.5. The entry does not mention looping, so that setting
// has to come from the file.
TEST_F(Posing, AClipFileIsStretchedToTheEntrysLengthWithItsEvents) {
  assets.Write("clips/figure/Nod.json", R"({"length": 2, "loop": true,
    "curves": [{"path": "Body", "property": "position", "interpolation": "Linear", "keys": [[0, [0, 0, 0]], [1, [0, 4, 0]], [2, [0, 0, 0]]]}],
    "events": [{"time": 1, "function": "Nodded"}]})");
  Controller("Nodding", R"({"clips": [{"name": "Nod", "file": "figure/Nod", "length": 1}],
    "states": [{"name": "Nod", "clip": "Nod"}]})");
  LoadErrors errors;
  auto c = AnimatorControllerLibrary::Load("Nodding", &errors);
  // Fatal, because the lines below read through c.
  ASSERT_TRUE(c) << errors[0].ToString();
  const AnimationClip& clip = *c->clips[0];
  EXPECT_FLOAT_EQ(clip.length, 1);
  EXPECT_TRUE(clip.loop);
  ASSERT_EQ(clip.events.size(), 1u);
  EXPECT_FLOAT_EQ(clip.events[0].time, 0.5f);
  animator->SetRuntimeAnimatorController(c);
  // Halfway to the stretched key at 0.5 gives a height of 2; without stretching it would be 1. The
  // step also stops short of the event, for which this model has no receiver.
  animator->Evaluate(0.25f);
  EXPECT_TRUE(Near(body->localPosition(), Vector3(0, 2, 0)));
}

struct BadClipCase {
  std::string name;
  // The JSON object of one clip, pasted as the only item of the "clips" list.
  std::string clipEntry;
  std::string field;  // expected in the error
};

class BadClips : public ::testing::Test, public AnimFixture, public ::testing::WithParamInterface<BadClipCase> {};

TEST_P(BadClips, AreRefusedWithTheFieldNamed) {
  // A valid clip file, so that the case giving both a file and curves fails over the curves and
  // not over a file that cannot be found.
  assets.Write("clips/Short.json", R"({"length": 1, "curves": [{"path": "A", "property": "scale", "keys": [[0, [1, 1, 1]]]}]})");
  // The state's clip is always "C", so each entry must use that name; otherwise the reference
  // could fail as well.
  Controller("Bad", "{\"clips\": [" + GetParam().clipEntry + "], \"states\": [{\"name\": \"S\", \"clip\": \"C\"}]}");
  LoadErrors errors;
  EXPECT_FALSE(AnimatorControllerLibrary::Load("Bad", &errors));
  ASSERT_FALSE(errors.empty());
  // The field is compared in full and on the first error only, so the loader has to report the
  // faulty value before anything that follows from it.
  EXPECT_EQ(errors[0].field, GetParam().field) << errors[0].ToString();
}

// Indices in the expected fields count from 0 and point at the item that breaks the rule: with
// keys at 0.5 and then 0.2 the second one, keys[1], is named, and of two curves for the same part
// and property the later. An empty "curves" list beside a file is already a conflict.
INSTANTIATE_TEST_SUITE_P(
    Entries, BadClips,
    ::testing::Values(
        BadClipCase{"UnknownProperty", R"({"name": "C", "curves": [{"path": "A", "property": "colour", "keys": [[0, [1, 1, 1]]]}]})",
                    "clips[0].curves[0].property"},
        BadClipCase{"KeyOutsideTheClip", R"({"name": "C", "length": 1, "curves": [{"path": "A", "property": "scale", "keys": [[2, [1, 1, 1]]]}]})",
                    "clips[0].curves[0].keys[0]"},
        BadClipCase{"KeysOutOfOrder", R"({"name": "C", "curves": [{"path": "A", "property": "scale", "keys": [[0.5, [1, 1, 1]], [0.2, [1, 1, 1]]]}]})",
                    "clips[0].curves[0].keys[1]"},
        BadClipCase{"KeyNotAVector", R"({"name": "C", "curves": [{"path": "A", "property": "scale", "keys": [[0, 1]]}]})",
                    "clips[0].curves[0].keys[0]"},
        BadClipCase{"NoKeys", R"({"name": "C", "curves": [{"path": "A", "property": "scale", "keys": []}]})",
                    "clips[0].curves[0].keys"},
        BadClipCase{"SamePartTwice", R"({"name": "C", "curves": [{"path": "A", "property": "scale", "keys": [[0, [1, 1, 1]]]},
                                                               {"path": "A", "property": "scale", "keys": [[0, [1, 1, 1]]]}]})",
                    "clips[0].curves[1]"},
        BadClipCase{"MissingFile", R"({"name": "C", "file": "Nowhere"})", "clips[0].file"},
        BadClipCase{"FileAndCurves", R"({"name": "C", "file": "Short", "curves": []})", "clips[0].curves"},
        BadClipCase{"UnknownInterpolation", R"({"name": "C", "curves": [{"path": "A", "property": "scale", "interpolation": "Cubic", "keys": [[0, [1, 1, 1]]]}]})",
                    "clips[0].curves[0].interpolation"}),
    testing_support::ByName());

// Receives the clip's events.
class LapCounter : public Behaviour {
 public:
  // Separate counters, because the end of one lap and the start of the next fall on the same
  // moment and must each be counted.
  int starts = 0, middles = 0, ends = 0;
  void LapStart() { ++starts; }
  void LapMiddle() { ++middles; }
  void LapEnd() { ++ends; }
};

// Clip events name their function as text, so the methods are registered under the names the clip
// uses. The word template is needed because the type of t is known only when the lambda is
// instantiated.
static TypeRegistration<LapCounter> lapRegistration("LapCounter", [](auto& t) {
  t.template Base<Behaviour>();
  t.Method("LapStart", &LapCounter::LapStart);
  t.Method("LapMiddle", &LapCounter::LapMiddle);
  t.Method("LapEnd", &LapCounter::LapEnd);
});

struct FrameRateCase {
  std::string name;
  int framesPerSecond;
  float pace;  // the state's speed parameter
};

class EventsPerLap : public ::testing::Test, public AnimFixture, public ::testing::WithParamInterface<FrameRateCase> {};

// Steps the whole world at a given rate and compares the counts with those computed from the clip
// time played. A moment skipped between frames, or fired twice when a frame ends on it, changes a
// count.
TEST_P(EventsPerLap, FireOnceEachLapAtAnyFrameRate) {
  Controller("Laps", R"({"parameters": [{"name": "Pace", "type": "Float", "default": 1}],
    "clips": [{"name": "Lap", "length": 0.5, "loop": true, "events": [
      {"time": 0, "function": "LapStart"}, {"time": 0.1, "function": "LapMiddle"}, {"time": 0.5, "function": "LapEnd"}]}],
    "states": [{"name": "Run", "clip": "Lap", "speedParameter": "Pace"}]})");
  auto* animator = SceneObject::Create("Runner")->AddComponent<Animator>();
  // The receiver sits on the same object as the Animator that fires the events.
  auto* laps = animator->sceneObject().AddComponent<LapCounter>();
  animator->SetRuntimeAnimatorController(AnimatorControllerLibrary::Load("Laps"));
  animator->SetFloat("Pace", GetParam().pace);
  const float dt = 1.0f / static_cast<float>(GetParam().framesPerSecond);
  // About six and a half laps, so that the run ends well away from every event's moment.
  const int frames = static_cast<int>(std::lround(3.3 / (dt * GetParam().pace)));
  tw.Step(frames, dt);
  // Clip time played; the state's first frame starts at 0 and plays one frame.
  const double played = static_cast<double>(frames) * dt * GetParam().pace;
  // The extra one is the first lap's start at time 0: 3.3 / 0.5 gives 6 whole laps, so 7 starts.
  const int laps_started = static_cast<int>(std::floor(played / 0.5)) + 1;
  EXPECT_EQ(laps->starts, laps_started);
  // Shifted by the event's time within the lap: (3.3 − 0.1) / 0.5 gives 6, plus the first lap's
  // own, makes 7.
  EXPECT_EQ(laps->middles, static_cast<int>(std::floor((played - 0.1) / 0.5)) + 1);
  // An event at the clip's length fires when a lap is completed, so the unfinished seventh lap
  // adds none and 6 are expected.
  EXPECT_EQ(laps->ends, static_cast<int>(std::floor(played / 0.5)));
}

// At 20 frames per second and pace 1 the events at 0.1 and 0.5 fall on frame boundaries, after 2
// and 10 frames. At pace 3 a frame covers 0.15 of clip time and passes over them instead.
INSTANTIATE_TEST_SUITE_P(Rates, EventsPerLap,
                         ::testing::Values(FrameRateCase{"At20", 20, 1}, FrameRateCase{"At60", 60, 1},
                                           FrameRateCase{"At144", 144, 1}, FrameRateCase{"At20Fast", 20, 3},
                                           FrameRateCase{"At144Slow", 144, 0.7f}),
                         testing_support::ByName());

}  // namespace
