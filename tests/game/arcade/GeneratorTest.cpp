// Generators: one piece per interval in call order, the split of a total
// into portions, completion handles, interruptions, and the two animations
// (launch, and the flight to a world object or a screen counter).
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/platform/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/arcade/CollectibleGenerator.h"
#include "game/arcade/CollectibleLaunchAnimation.h"
#include "game/arcade/CurrencyCollectAnimation.h"
#include "game/arcade/ResourceAnimationExtensions.h"
#include "game/arcade/ResourceGenerator.h"
#include "tests/game/arcade/ArcadeFixture.h"

using namespace engine;
using IdleFramework::CurrencyAmount;

namespace {

using arcade_test::RecordingAnimation;

// Fixture for a generator with a coin template and an animation that records the frame of each
// piece. The recorder can also hold its promises, which lets a test decide when a piece has
// arrived. Tests that need other timing or splitting change the generator's fields before they
// call Generate.
class Generators : public arcade_test::ArcadeTest {
 protected:
  RecordingAnimation* animation = Asset<RecordingAnimation>();
  ResourceGenerator* generator = nullptr;

  void SetUp() override {
    MakeEconomy();
    SceneObject* t = Template("Coin");
    auto* piece = t->AddComponent<ResourceController>();
    piece->resourceType = coin;
    generator = SceneObject::Create("Generator")->AddComponent<ResourceGenerator>();
    generator->templateItem = piece;
    generator->animation = animation;
  }
  // A missing piece becomes -1, so it shows up as a wrong value in a comparison instead of
  // crashing the test.
  std::vector<float> Values(const std::vector<ResourceController*>& pieces) {
    std::vector<float> out;
    for (auto* p : pieces) out.push_back(p ? p->Amount().value : -1);
    return out;
  }
};

TEST_F(Generators, TwoBurstsShareOneRoutineOnePiecePerIntervalInCallOrder) {
  std::vector<ResourceController*> got;
  for (float v : {1.0f, 2.0f, 3.0f}) generator->Generate(Coins(v)).Then([&](ResourceController* p) { got.push_back(p); });
  // Requested while the first burst is still queued. These two must line up behind it and not
  // start a timer of their own, or two pieces would appear in one interval.
  for (float v : {4.0f, 5.0f}) generator->Generate(Coins(v)).Then([&](ResourceController* p) { got.push_back(p); });
  long long start = Time::frameCount();
  // The first piece spawns at once, the next ones every 0.1 s (5 frames).
  EXPECT_EQ(Values(got), (std::vector<float>{1}));
  Frames(30);
  EXPECT_EQ(Values(got), (std::vector<float>{1, 2, 3, 4, 5}));
  ASSERT_EQ(animation->frames.size(), 5u);
  // The expected offsets are 0, 5, 10, 15 and 20 frames, the same gap inside a burst as between
  // the two.
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(animation->frames[i] - start, static_cast<long long>(5 * i)) << i;
  EXPECT_FALSE(generator->IsSpawning());
}

TEST_F(Generators, HandlesResolveWhenTheirPiecesAnimationIsOver) {
  // With the promises held, pieces spawn but do not arrive, so the handles must stay open.
  animation->hold = true;
  std::vector<ResourceController*> got;
  generator->interval = 0;
  for (float v : {1.0f, 2.0f}) generator->Generate(Coins(v)).Then([&](ResourceController* p) { got.push_back(p); });
  Frames(3);
  ASSERT_EQ(animation->held.size(), 2u);
  EXPECT_TRUE(got.empty());
  // Resolved in reverse on purpose. The result 2, 1 shows that each handle follows its own piece
  // and not the order of the queue.
  animation->held[1].Resolve();
  animation->held[0].Resolve();
  EXPECT_EQ(Values(got), (std::vector<float>{2, 1}));
}

// One row of the split table: a total, the generator's settings and the portions expected in
// order. Where no portions are listed, no piece may appear.
struct SplitCase {
  std::string name;
  float total;
  unsigned blocks;
  float minThreshold;
  unsigned belowBlocks;
  float minValue;
  std::vector<float> portions;
};

class PortionSplit : public Generators, public ::testing::WithParamInterface<SplitCase> {};

// Generate draws the amount out of the caller's variable, so the test checks both sides: what is
// left in the total and what the pieces carry. A total of -4 stays at -4, because there is nothing
// to take.
TEST_P(PortionSplit, TheTotalComesOutInPortionsAndIsDrawnDownToZero) {
  const SplitCase& c = GetParam();
  generator->blocks = c.blocks;
  generator->minThreshold = c.minThreshold;
  generator->bellowMinThresholdBlocks = c.belowBlocks;
  generator->minValue = c.minValue;
  generator->interval = 0;
  CurrencyAmount total = Coins(c.total);
  std::vector<ResourceController*> got;
  generator->Generate(total, [&](ResourceController* p) { got.push_back(p); });
  // The interval is 0, so a frame per portion is enough. The two extra frames give a surplus piece
  // time to appear and spoil the count.
  Frames(static_cast<int>(c.portions.size()) + 2);
  // Nothing is drawn from a total that has nothing to give.
  EXPECT_EQ(total.value, c.total > 0 ? 0 : c.total);
  std::vector<float> values = Values(got);
  ASSERT_EQ(values.size(), c.portions.size());
  // The tolerance scales with the portion, because the table runs from 1e-45 to 1e11. For the
  // smallest value it underflows to zero, so that portion must match exactly.
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], c.portions[i], c.portions[i] * 1e-5f) << i;
  for (auto* p : got) EXPECT_EQ(p->Amount().CurrencyData(), coinsData);
}

// A total above the threshold is divided by the block count: 25 / 10 gives ten pieces of 2.5. A
// total of 10 is not above 10, so the lower block count applies. For 12 the portion of 1.2 is
// raised to the minimum of 5, giving 5, 5 and the last 2. Dividing 1e-45 by 10 gives 0 in a float,
// which would never use up the total, so the rest goes out in one piece. Zero blocks must not lead
// to a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Totals, PortionSplit,
    ::testing::Values(
        SplitCase{"LargeInTenBlocks", 25, 10, 10, 1, 1, std::vector<float>(10, 2.5f)},
        SplitCase{"TwentyInTenBlocks", 20, 10, 10, 1, 1, std::vector<float>(10, 2)},
        SplitCase{"AtTheThresholdInOne", 10, 10, 10, 1, 1, {10}},
        SplitCase{"SmallInOne", 3, 10, 10, 1, 1, {3}},
        SplitCase{"BelowTheMinimumTakesWhatIsLeft", 0.5f, 10, 10, 1, 1, {0.5f}},
        SplitCase{"MinimumRaisesThePieceAndTheLastTakesTheRest", 12, 10, 10, 1, 5, {5, 5, 2}},
        SplitCase{"SmallInThreeBlocks", 9, 10, 10, 3, 1, {3, 3, 3}},
        SplitCase{"NothingGeneratesNothing", 0, 10, 10, 1, 1, {}},
        SplitCase{"NegativeGeneratesNothing", -4, 10, 10, 1, 1, {}},
        SplitCase{"ZeroBlocksInOnePiece", 40, 0, 10, 1, 1, {40}},
        SplitCase{"UnderflowingPortionEndsTheSplitWithTheRest", 1e-45f, 10, -1, 1, 0, {1e-45f}},
        SplitCase{"TinyPortionsOfAHugeTotalStillEnd", 1e12f, 10, 10, 1, 1, std::vector<float>(10, 1e11f)}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

TEST_F(Generators, OverridesHoldUntilClearAndTheTemplateIsLatched) {
  SceneObject* a = SceneObject::Create("A");
  SceneObject* b = SceneObject::Create("B");
  EXPECT_EQ(generator->To(), &generator->transform());
  // With an argument these calls set an override and return the generator; without one they read
  // the current value.
  generator->To(&a->transform()).From(&b->transform()).Parent(&b->transform());
  generator->Generate(Coins(1));
  generator->Generate(Coins(1));
  Frames(10);
  EXPECT_EQ(generator->To(), &a->transform());
  EXPECT_EQ(generator->From(), &b->transform());
  // Both pieces were made after a single round of overrides, so the parent was not reset between
  // the two calls.
  EXPECT_EQ(b->transform().childCount(), 2);
  ResourceController* first = generator->GetTemplate();
  // The field is emptied, yet the template found earlier stays in use until Clear. After that the
  // empty field is read again and the result is null.
  generator->templateItem = nullptr;
  EXPECT_EQ(generator->GetTemplate(), first);
  generator->Clear();
  EXPECT_EQ(generator->To(), &generator->transform());
  EXPECT_EQ(generator->GetTemplate(), nullptr);
}

TEST_F(Generators, SwitchedOffMidBurstItResumesItsQueueWhenSwitchedOn) {
  CurrencyAmount total = Coins(25);
  std::vector<ResourceController*> got;
  generator->Generate(total, [&](ResourceController* p) { got.push_back(p); });
  // Pieces come at frames 0, 5 and 10, so the burst is stopped with most of its queue still
  // waiting.
  Frames(12);
  std::size_t before = got.size();
  ASSERT_LT(before, 10u);
  generator->SetEnabled(false);
  Frames(30);
  EXPECT_EQ(got.size(), before);
  generator->SetEnabled(true);
  // 1.2 s is more than the whole burst of ten needs, so a piece made twice or dropped would show
  // in the count.
  Frames(60);
  EXPECT_EQ(got.size(), 10u);

  // The first burst drew the total down. The assignment refills it and yields the same variable,
  // which Generate can draw from again.
  generator->Generate(total = Coins(25), [&](ResourceController* p) { got.push_back(p); });
  Frames(7);
  // The first half switched the component off, this one switches off its whole object. The queue
  // must survive both, and the count goes on from 10 to 20.
  generator->sceneObject().SetActive(false);
  Frames(30);
  generator->sceneObject().SetActive(true);
  Frames(60);
  EXPECT_EQ(got.size(), 20u);
}

// Two callbacks split the amount: one gets the pieces that arrive, the other the portions that no
// longer can. Their sum must be the full 25, whatever the moment of destruction, or currency would
// vanish.
TEST_F(Generators, DestroyedMidBurstEveryPortionIsEitherDeliveredOrReportedLost) {
  CurrencyAmount total = Coins(25);
  float delivered = 0, lost = 0;
  generator->Generate(
      total, [&](ResourceController* p) { delivered += p->Amount().value; },
      [&](const CurrencyAmount& a) { lost += a.value; });
  // Long enough for some portions to arrive and too short for all of them, so both sums end above
  // zero.
  Frames(12);
  EXPECT_GT(delivered, 0);
  Destroy(&generator->sceneObject());
  Frames(30);
  EXPECT_GT(lost, 0);
  EXPECT_FLOAT_EQ(delivered + lost, 25);
}

TEST_F(Generators, WithoutAnAnimationTheGeneratorReportsAndLosesNothing) {
  generator->animation = nullptr;
  LogCapture log;
  float lost = 0;
  CurrencyAmount total = Coins(4);
  // No frame runs before the checks, so the loss has to be reported inside the call. The first
  // callback fails the test if a piece is delivered after all.
  generator->Generate(total, [](ResourceController*) { FAIL(); }, [&](const CurrencyAmount& a) { lost += a.value; });
  EXPECT_FLOAT_EQ(lost, 4);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Generator needs a template item and an animation"));
}

// Fixture for the real animations. The camera is raised and tilted down, so a screen position does
// not simply equal a world position, and the fixed screen size makes pixel results predictable.
class Animations : public arcade_test::ArcadeTest {
 protected:
  Camera* camera = nullptr;
  void SetUp() override {
    Application::SetScreenSize(1080, 1920);
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(Vector3(0, 10, -8));
    cam->transform().SetEulerAngles(Vector3(40, 0, 0));
    camera = cam->AddComponent<Camera>();
  }
  // The screen size is global state. Resetting it here keeps it from leaking into tests that run
  // later in the same process.
  ~Animations() override { Application::ResetState(); }
};

TEST_F(Animations, AFlightToAWorldObjectLandsOnThatObject) {
  auto* flight = Asset<CurrencyCollectAnimation>();
  flight->duration = 1;
  SceneObject* piece = SceneObject::Create("Piece");
  // The raw pointer dangles once the flight has destroyed the piece. The reference turns false
  // instead and can still be asked.
  Ref<SceneObject> gone = piece;
  SceneObject* from = SceneObject::Create("From");
  SceneObject* to = SceneObject::Create("Pad");
  to->transform().SetPosition(Vector3(6, 0, 4));
  bool done = false;
  flight->Animate({&piece->transform(), &from->transform(), &to->transform()}).Then([&] { done = true; });
  Frames(47);  // past 0.9 s: the arc is over
  Vector3 at = piece->transform().position();
  EXPECT_NEAR(Vector3::Distance(at, to->transform().position()), 0, 1e-3f);
  EXPECT_FALSE(done);
  // 53 frames make 1.06 s, just past the duration of 1 s. Between the end of the arc and this
  // point the piece is at its target, but the promise is still open.
  Frames(6);
  EXPECT_TRUE(done);
  // The piece is checked one frame after the promise, which leaves time for its destruction to
  // take effect.
  Frames();
  EXPECT_FALSE(gone);
}

TEST_F(Animations, AFlightToAScreenCounterLandsOnTheCounter) {
  auto* flight = Asset<CurrencyCollectAnimation>();
  flight->duration = 1;
  SceneObject* canvas = RectTransform::CreateObject("HUD");
  canvas->AddComponent<Canvas>();
  SceneObject* counter = RectTransform::CreateObject("Counter", &canvas->transform());
  auto& rt = static_cast<RectTransform&>(counter->transform());
  rt.SetAnchors(Vector2(1, 1), Vector2(1, 1));
  // Anchor and pivot both sit in the top-right corner, so the offset of -40 places the counter's
  // right and top edges at x = 1040 and y = 1880. Half its size further in, the centre is at 890,
  // 1830.
  rt.SetPivot(Vector2(1, 1));
  rt.SetAnchoredPosition(Vector2(-40, -40));
  rt.SetSizeDelta(Vector2(300, 100));
  // No frame has run since the counter was laid out, so its rectangle is worked out by hand before
  // the flight starts.
  UISystem::Get().UpdateCanvasRects();
  SceneObject* piece = SceneObject::Create("Piece");
  SceneObject* from = SceneObject::Create("Carrier");
  flight->Animate({&piece->transform(), &from->transform(), &counter->transform()});
  Frames(47);
  // The piece flies in world space, so its position is projected back through the camera to
  // compare it with the counter in pixels. The z value is its distance from the camera.
  Vector3 seen = camera->WorldToScreenPoint(piece->transform().position());
  // The counter's centre: 40 px in from the top-right corner, 300 × 100.
  EXPECT_NEAR(seen.x, 1080 - 40 - 150, 1);
  EXPECT_NEAR(seen.y, 1920 - 40 - 50, 1);
  EXPECT_NEAR(seen.z, ResourceAnimationExtensions::kScreenDepth, 1e-3f);
}

TEST_F(Animations, AFlightWhosePieceIsDestroyedOnTheWayStillCompletes) {
  auto* flight = Asset<CurrencyCollectAnimation>();
  flight->duration = 0.5f;
  SceneObject* piece = SceneObject::Create("Piece");
  SceneObject* from = SceneObject::Create("From");
  bool done = false;
  flight->Animate({&piece->transform(), &from->transform(), &from->transform()}).Then([&] { done = true; });
  Frames(5);
  // 0.1 s into a flight of 0.5 s. The promise must still resolve when the time is up, or whoever
  // waits for this piece would wait forever.
  Destroy(piece);
  Frames(30);
  EXPECT_TRUE(done);
}

TEST_F(Animations, ALaunchHandsThePieceOutAtOnceAndThrowsIt) {
  auto* launch = Asset<CollectibleLaunchAnimation>();
  launch->force = Vector3(0, 200, 100);
  launch->randomizeForce = Vector3(20, 0, 20);
  SceneObject* from = SceneObject::Create("Machine");
  from->transform().SetPosition(Vector3(3, 1, 0));
  // A turn of 90 degrees about y carries local forward, +z, to world +x. The force is therefore
  // expected along x, which a launch in world axes would miss.
  from->transform().SetEulerAngles(Vector3(0, 90, 0));
  SceneObject* piece = SceneObject::Create("Piece");
  auto* body = piece->AddComponent<Rigidbody>();
  // A launch has no destination, so the target is null. The promise is already resolved on return
  // and the piece already stands at the machine; the physics step that follows only sets it
  // moving.
  Promise<> handle = launch->Animate({&piece->transform(), &from->transform(), nullptr});
  EXPECT_TRUE(handle.IsResolved());
  EXPECT_EQ(piece->transform().position(), Vector3(3, 1, 0));
  Frames();
  // Forward in the machine's frame is world +x.
  EXPECT_GT(body->velocity().y, 1);
  EXPECT_GT(body->velocity().x, 0.5f);
}

TEST_F(Animations, TheLaunchJitterFollowsTheGamesSeed) {
  auto* launch = Asset<CollectibleLaunchAnimation>();
  launch->randomizeForce = Vector3(50, 50, 50);
  SceneObject* from = SceneObject::Create("Machine");
  // Each throw seeds the generator first and uses a new body, so neither earlier random draws nor
  // leftover speed can reach the result.
  auto throwOne = [&](std::uint32_t seed) {
    Random::Seed(seed);
    auto* body = SceneObject::Create("Piece")->AddComponent<Rigidbody>();
    // Without gravity the velocity comes from the launch alone. The force is the same in all
    // throws, so a difference between seeds comes from the jitter.
    body->useGravity = false;
    launch->Animate({&body->transform(), &from->transform(), nullptr});
    Frames();
    return body->velocity();
  };
  const Vector3 first = throwOne(7);
  EXPECT_GT(first.magnitude(), 0);
  EXPECT_EQ(throwOne(7), first);
  EXPECT_NE(throwOne(8), first);
}

TEST_F(Animations, ACollectibleGeneratorGivesEachCollectibleItsPortion) {
  // This fixture's set-up makes a camera but no currencies, so the test adds them itself.
  MakeEconomy();
  auto* launch = Asset<CollectibleLaunchAnimation>();
  SceneObject* t = Template("Collectible");
  auto* collectible = t->AddComponent<CollectibleController>();
  // Ownership is given up here and taken back by the unique_ptr on the next line, which hands the
  // object to its parent. The raw pointer is kept just to add the component.
  SceneObject* pieceObj = World::CreateStagedObject("Piece").release();
  World::AddStagedChild(*t, std::unique_ptr<SceneObject>(pieceObj));
  collectible->resource = pieceObj->AddComponent<ResourceController>();
  auto* generator = SceneObject::Create("Machine")->AddComponent<CollectibleGenerator>();
  generator->templateItem = collectible;
  generator->animation = launch;
  generator->interval = 0;
  std::vector<float> values;
  CurrencyAmount total = Coins(30);
  // The portion sits on the resource of the child object, so the value is read through the
  // collectible and not from the piece itself.
  generator->Generate(total, [&](CollectibleController* c) { values.push_back(c->resource->Amount().value); });
  // With no interval, 12 frames are enough for the ten portions of 30 / 10 = 3.
  Frames(12);
  EXPECT_EQ(values, std::vector<float>(10, 3));
}

}  // namespace
