// Sequences: where parts sit on the time line (append, insert, join), the
// order of callbacks, the sequence's own ease, and parts that read their
// start value only when the sequence reaches them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"
#include "tests/support/CaseName.h"

using testing_support::CaseName;

using namespace engine;

namespace {

// Builds sequences out of float and scale tweens, steps the world by whole frames and checks
// values and the order of logged names. Parts are created like ordinary tweens and then handed to
// a sequence, which from then on drives them. The fixture's log is shared by completion handlers
// and callbacks, so its order is the order in which they ran. A frame is 1/64 s, which a float
// holds exactly, so sums of frames hit the part boundaries without drift.
constexpr float kFrame = 1.0f / 64;

class Sequences : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  float a = 0, b = 0;
  std::vector<std::string> log;
  // Adding 0.5 rounds to the nearest whole frame, where a bare cast would drop one if the quotient
  // fell just short. 0.75 s gives 48 frames.
  void Seconds(float s) { tw.Step(static_cast<int>(s / kFrame + 0.5f), kFrame); }
  // The tween keeps a reference to the float, so the float must outlive it. The name is logged on
  // completion, which makes finished parts visible in the log.
  TweenRef Linear(float& v, float end, float duration, const std::string& name) {
    auto t = Tweens::To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, end, duration);
    t->SetEase(Ease::Linear).OnComplete([this, name] { log.push_back(name); });
    return t;
  }
};

struct Placement {
  std::string how;
  float at;
  float expectedA;
  float expectedB;
};

class PartsOnTheTimeLine : public Sequences, public ::testing::WithParamInterface<Placement> {};

TEST_P(PartsOnTheTimeLine, StartWhereTheyArePlaced) {
  const Placement& p = GetParam();
  auto s = Tweens::NewSequence();
  // The first part takes up 0 to 1 s, so an appended second part starts at 1 s and a joined one at
  // 0 with it.
  s->Append(Linear(a, 10, 1, "a"));
  if (p.how == "append") s->Append(Linear(b, 10, 1, "b"));
  if (p.how == "join") s->Join(Linear(b, 10, 1, "b"));
  if (p.how == "insert") s->Insert(0.5f, Linear(b, 10, 1, "b"));
  Seconds(p.at);
  EXPECT_FLOAT_EQ(a, p.expectedA);
  EXPECT_FLOAT_EQ(b, p.expectedB);
}

// Inserted at 0.5 s and read at 0.75 s, the second part has run 0.25 s and stands at 2.5, while
// the first is at 7.5.
INSTANTIATE_TEST_SUITE_P(Placements, PartsOnTheTimeLine,
                         ::testing::Values(Placement{"append", 0.5f, 5, 0}, Placement{"append", 1.5f, 10, 5},
                                           Placement{"join", 0.5f, 5, 5}, Placement{"insert", 0.75f, 7.5f, 2.5f},
                                           Placement{"insert", 1.5f, 10, 10}),
                         [](const auto& info) { return CaseName(info.param.how) + "At" + CaseName(info.param.at); });

TEST_F(Sequences, CallbacksAndCompletionsComeInTimeLineOrder) {
  auto s = Tweens::NewSequence();
  // The calls are made out of time order on purpose. Inserting at 0.5 s does not move the end, so
  // the second part still starts at 1 s; at that shared time the completion comes before the
  // callback appended after it.
  s->Append(Linear(a, 1, 1, "a done"))
      .AppendCallback([this] { log.push_back("after a"); })
      .InsertCallback(0.5f, [this] { log.push_back("half way"); })
      .Append(Linear(b, 1, 1, "b done"))
      .InsertCallback(0, [this] { log.push_back("start"); });
  s->OnComplete([this] { log.push_back("sequence done"); });
  Seconds(0.75f);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "half way"}));
  Seconds(2);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "half way", "a done", "after a", "b done", "sequence done"}));
}

TEST_F(Sequences, CompletingAtOnceStillKeepsTheOrder) {
  auto s = Tweens::NewSequence();
  s->Append(Linear(a, 1, 1, "a done")).AppendCallback([this] { log.push_back("after a"); });
  s->Append(Linear(b, 1, 1, "b done")).InsertCallback(0.5f, [this] { log.push_back("half way"); });
  // No frame has run yet, so the whole time line is played in this one call, and it must go by
  // time: the callback at 0.5 s was added last but is logged first.
  s->Kill(true);
  EXPECT_EQ(log, (std::vector<std::string>{"half way", "a done", "after a", "b done"}));
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 1);
}

TEST_F(Sequences, TheSequenceEaseWarpsTheWholeTimeLine) {
  auto s = Tweens::NewSequence();
  s->Append(Linear(a, 1, 1, "a"));
  // In-quad at half time is 0.25, so the time line stands at 0.25 s and the linear part at 0.25.
  s->SetEase(Ease::InQuad);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(a, 0.25f);
}

TEST_F(Sequences, APartReadsItsStartValueWhenTheSequenceReachesIt) {
  Transform& t = SceneObject::Create("Piece")->transform();
  t.SetLocalScale(Vector3::zero());
  auto s = Tweens::NewSequence();
  s->Insert(0, TransformTweens::Scale(t, 1, 0.5f));
  // The scale is 0 when this tween is created. Had it read its start then, it would run from 0 to
  // 0 instead of from 1 to 0.
  s->Insert(0.5f, TransformTweens::Scale(t, 0, 0.5f));
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(t.localScale().x, 1);
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(t.localScale().x, 0.25f);  // out-quad from 1 to 0 at half way
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(t.localScale().x, 0);
}

TEST_F(Sequences, EachLoopRewindsTheParts) {
  auto s = Tweens::NewSequence();
  s->Append(Linear(a, 10, 1, "a"));
  s->SetLoops(2);
  // This is a quarter into the second loop. The part must go back to its first start value of 0 to
  // show 2.5; reading the start afresh would begin at 10.
  Seconds(1.25f);
  EXPECT_FLOAT_EQ(a, 2.5f);
  EXPECT_EQ(log, std::vector<std::string>{"a"});
  Seconds(1);
  EXPECT_FLOAT_EQ(a, 10);
  EXPECT_FALSE(s->IsActive());
}

TEST_F(Sequences, PartsRunOnlyThroughTheSequence) {
  auto part = Linear(a, 10, 1, "a");
  auto s = Tweens::NewSequence();
  s->AppendInterval(1).Append(part);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(a, 0);
  // Only the sequence counts as active. Running by itself, the part would already have brought the
  // value to 5 during the interval.
  EXPECT_EQ(Tweens::System().activeCount(), 1u);
}

TEST_F(Sequences, ASequenceWhoseTargetIsDestroyedStops) {
  SceneObject* obj = SceneObject::Create("Piece");
  auto s = Tweens::NewSequence();
  s->Append(TransformTweens::Scale(obj->transform(), 2, 1)).AppendCallback([this] { log.push_back("end"); });
  Seconds(0.25f);
  // The part is a quarter done here. The callback has no target of its own, yet it must not run
  // once the sequence has lost the part's target.
  DestroyImmediate(obj);
  Seconds(2);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(s->IsActive());
}

}  // namespace
