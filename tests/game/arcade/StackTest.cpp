// Resource stacks: capacity, order, change events, pieces destroyed while
// stacked, the grid and column layouts and the full marker.
#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "game/arcade/ResourceAntennaStackController.h"
#include "game/arcade/ResourceLayeredStackController.h"
#include "game/arcade/ResourceStackMaxIndicatorController.h"
#include "game/arcade/StackSwayController.h"
#include "engine/scene/World.h"
#include "tests/game/arcade/ArcadeFixture.h"

using namespace engine;

namespace {

class Stacks : public arcade_test::ArcadeTest {
 protected:
  template <class S = ResourceStackController>
  S* MakeStack(int size) {
    SceneObject* carrier = SceneObject::Create("Carrier");
    SceneObject* container = tw.world.CreateObject("Back", &carrier->transform());
    container->transform().SetLocalPosition(Vector3(0, 1, -0.5f));
    auto* s = carrier->AddComponent<S>();
    s->size = size;
    s->stackContainer = &container->transform();
    return s;
  }
  std::vector<ResourceController*> Pieces(int n, float height = 1) {
    std::vector<ResourceController*> out;
    for (int i = 0; i < n; ++i) {
      out.push_back(MakePiece(coin, 1));
      out.back()->size = Vector3(1, height, 1);
    }
    return out;
  }
};

struct CapacityCase {
  std::string name;
  int size;
  int pushes;
  int accepted;
  bool full;
  bool fitsOneMore;
  bool fitsTwoMore;
};

class StackCapacity : public Stacks, public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(StackCapacity, PushesAreRefusedOnceTheSizeIsReached) {
  const CapacityCase& c = GetParam();
  auto* stack = MakeStack(c.size);
  int accepted = 0;
  for (ResourceController* p : Pieces(c.pushes)) accepted += stack->Push(p) ? 1 : 0;
  EXPECT_EQ(accepted, c.accepted);
  EXPECT_EQ(stack->Count(), c.accepted);
  EXPECT_EQ(stack->HasMaxItems(), c.full);
  EXPECT_EQ(stack->CanFit(1), c.fitsOneMore);
  EXPECT_EQ(stack->CanFit(2), c.fitsTwoMore);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, StackCapacity,
    ::testing::Values(CapacityCase{"ThreeFilled", 3, 4, 3, true, false, false},
                      CapacityCase{"ThreeWithRoomForOne", 3, 2, 2, false, true, false},
                      CapacityCase{"ThreeEmpty", 3, 0, 0, false, true, true},
                      CapacityCase{"Unlimited", -1, 40, 40, false, true, true},
                      CapacityCase{"ZeroIsFullWhenEmpty", 0, 2, 0, true, false, false}),
    [](const ::testing::TestParamInfo<CapacityCase>& info) { return info.param.name; });

TEST_F(Stacks, UnlimitedStackFitsAThousand) {
  auto* stack = MakeStack(-1);
  EXPECT_TRUE(stack->CanFit(1000));
}

TEST_F(Stacks, ASmallerSizeSetLaterStillReadsFull) {
  auto* stack = MakeStack(5);
  for (ResourceController* p : Pieces(4)) stack->Push(p);
  stack->SetSize(2);
  EXPECT_TRUE(stack->HasMaxItems());
  EXPECT_FALSE(stack->CanFit(1));
  EXPECT_FALSE(stack->Push(Pieces(1)[0]));
}

TEST_F(Stacks, PopTakesTheTopAndReparentsItToTheSceneRoot) {
  auto* stack = MakeStack(-1);
  auto pieces = Pieces(3);
  for (ResourceController* p : pieces) stack->Push(p);
  EXPECT_EQ(pieces[0]->transform().parent(), stack->stackContainer.get());
  EXPECT_EQ(stack->GetItemAt(0), pieces[0]);
  EXPECT_EQ(stack->Pop(), pieces[2]);
  EXPECT_EQ(pieces[2]->transform().parent(), nullptr);
  EXPECT_EQ(stack->Pop(), pieces[1]);
  EXPECT_EQ(stack->Count(), 1);
  stack->Pop();
  EXPECT_EQ(stack->Pop(), nullptr);
  EXPECT_TRUE(stack->IsEmpty());
}

TEST_F(Stacks, ChangeEventsNameWhatWasAddedAndRemoved) {
  auto* stack = MakeStack(2);
  std::vector<std::string> log;
  stack->OnStackChanged.Add([&](Object* sender, const StackChangedEventArgs<ResourceController>& e) {
    EXPECT_EQ(sender, stack);
    log.push_back("+" + std::to_string(e.added.size()) + " -" + std::to_string(e.removed.size()));
  });
  auto pieces = Pieces(3);
  stack->Push(pieces[0]);
  stack->Push(pieces[1]);
  stack->Push(pieces[2]);  // full: no event
  stack->Remove(pieces[2]);  // not stacked: no event
  stack->Remove(pieces[0]);
  EXPECT_EQ(log, (std::vector<std::string>{"+1 -0", "+1 -0", "+0 -1"}));
  EXPECT_EQ(stack->GetItemAt(0), pieces[1]);
}

TEST_F(Stacks, RemovingAPieceThatIsNotStackedLeavesItWhereItIs) {
  auto* stack = MakeStack(-1);
  SceneObject* elsewhere = SceneObject::Create("Shelf");
  ResourceController* loose = Pieces(1)[0];
  loose->transform().SetParent(&elsewhere->transform());
  stack->Remove(loose);
  EXPECT_EQ(loose->transform().parent(), &elsewhere->transform());
}

TEST_F(Stacks, APiecePushedTwiceIsListedOnce) {
  auto* stack = MakeStack(-1);
  ResourceController* p = Pieces(1)[0];
  EXPECT_TRUE(stack->Push(p));
  EXPECT_FALSE(stack->Push(p));
  EXPECT_EQ(stack->Count(), 1);
}

TEST_F(Stacks, DestroyedPiecesLeaveTheCountAndTheLayout) {
  auto* stack = MakeStack<ResourceLayeredStackController>(3);
  stack->maxRows = 1;
  stack->maxCols = 1;
  auto pieces = Pieces(3);
  for (ResourceController* p : pieces) stack->Push(p);
  ASSERT_TRUE(stack->HasMaxItems());
  Destroy(&pieces[0]->sceneObject());
  Frames(2);
  EXPECT_EQ(stack->Count(), 2);
  EXPECT_FALSE(stack->HasMaxItems());
  EXPECT_EQ(stack->GetItemAt(0), pieces[1]);
  // The layout closes the gap.
  EXPECT_FLOAT_EQ(pieces[1]->transform().localPosition().y, 0);
  EXPECT_FLOAT_EQ(pieces[2]->transform().localPosition().y, 1);
}

struct SlotCase {
  std::string name;
  int rows, cols;
  Vector3 spacing;
  int index;
  Vector3 expected;
};

class LayeredSlots : public Stacks, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(LayeredSlots, PieceGoesToItsGridSlot) {
  const SlotCase& c = GetParam();
  auto* stack = MakeStack<ResourceLayeredStackController>(-1);
  stack->maxRows = c.rows;
  stack->maxCols = c.cols;
  stack->spacing = c.spacing;
  auto pieces = Pieces(c.index + 1);
  for (ResourceController* p : pieces) stack->Push(p);
  Vector3 at = pieces[static_cast<std::size_t>(c.index)]->transform().localPosition();
  EXPECT_NEAR(at.x, c.expected.x, 1e-5f);
  EXPECT_NEAR(at.y, c.expected.y, 1e-5f);
  EXPECT_NEAR(at.z, c.expected.z, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Grids, LayeredSlots,
    ::testing::Values(SlotCase{"TwoByTwoFirst", 2, 2, {1, 1, 1}, 0, {-0.5f, 0, -0.5f}},
                      SlotCase{"TwoByTwoSecondAlongX", 2, 2, {1, 1, 1}, 1, {0.5f, 0, -0.5f}},
                      SlotCase{"TwoByTwoThirdNextRow", 2, 2, {1, 1, 1}, 2, {-0.5f, 0, 0.5f}},
                      SlotCase{"TwoByTwoFourth", 2, 2, {1, 1, 1}, 3, {0.5f, 0, 0.5f}},
                      SlotCase{"TwoByTwoFifthNextLayer", 2, 2, {1, 1, 1}, 4, {-0.5f, 1, -0.5f}},
                      SlotCase{"ThreeByOneSpaced", 3, 1, {0.5f, 0.4f, 2}, 4, {0, 0.4f, 0}},
                      SlotCase{"ZeroGridCountsAsOne", 0, 0, {1, 1, 1}, 2, {0, 2, 0}}),
    [](const ::testing::TestParamInfo<SlotCase>& info) { return info.param.name; });

TEST_F(Stacks, LayeredTurnsAreTheSameOnEveryLayoutAndLeaveTheSharedRandomAlone) {
  auto* stack = MakeStack<ResourceLayeredStackController>(-1);
  stack->maxRows = 2;
  stack->maxCols = 2;
  auto pieces = Pieces(5);
  for (ResourceController* p : pieces) stack->Push(p);
  // Where each piece's front points: a few degrees apart from piece to piece.
  auto facing = [](ResourceController* p) { return p->transform().localRotation() * Vector3::forward(); };
  std::vector<Vector3> first;
  for (ResourceController* p : pieces) first.push_back(facing(p));
  EXPECT_GT(Vector3::Distance(first[0], first[1]), 1e-3f);
  for (const Vector3& f : first) EXPECT_GT(f.z, 0.99f);

  Random::Seed(7);
  float expected = Random::value();
  Random::Seed(7);
  stack->Relayout();
  EXPECT_EQ(Random::value(), expected);
  for (std::size_t i = 0; i < pieces.size(); ++i) EXPECT_LT(Vector3::Distance(facing(pieces[i]), first[i]), 1e-6f) << i;
}

struct ColumnCase {
  std::string name;
  std::vector<float> heights;
  Vector3 tipDirection;  // where the pole points, in the container's frame
  std::vector<Vector3> expected;
};

class AntennaColumn : public Stacks, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(AntennaColumn, PiecesBendQuadraticallyTowardThePoleTip) {
  const ColumnCase& c = GetParam();
  auto* stack = MakeStack<ResourceAntennaStackController>(-1);
  // A pole base inside the container, turned so that its z axis points
  // along the tip direction.
  SceneObject* base = tw.world.CreateObject("Pole", stack->stackContainer.get());
  base->transform().SetLocalRotation(Quaternion::LookRotation(c.tipDirection));
  SceneObject* tip = tw.world.CreateObject("Tip", &base->transform());
  stack->poleEnd = &tip->transform();
  std::vector<ResourceController*> pieces;
  for (float h : c.heights) {
    pieces.push_back(Pieces(1, h)[0]);
    stack->Push(pieces.back());
  }
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    Vector3 at = pieces[i]->transform().localPosition();
    EXPECT_NEAR(at.x, c.expected[i].x, 1e-3f) << i;
    EXPECT_NEAR(at.y, c.expected[i].y, 1e-3f) << i;
    EXPECT_NEAR(at.z, c.expected[i].z, 1e-3f) << i;
    EXPECT_FALSE(std::isnan(at.x) || std::isnan(at.y) || std::isnan(at.z)) << i;
  }
}

// The tip ends the pile's total height out along the pole direction.
INSTANTIATE_TEST_SUITE_P(
    Columns, AntennaColumn,
    ::testing::Values(
        ColumnCase{"StraightUp", {1, 1, 1}, {0, 1, 0}, {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}},
        // Tip at (3·0.6, 3·0.8, 0) = (1.8, 2.4, 0): x offsets 1.8·(1/3)², 1.8·(2/3)².
        ColumnCase{"LeaningAlongX", {1, 1, 1}, {0.6f, 0.8f, 0}, {{0, 0, 0}, {0.2f, 1, 0}, {0.8f, 2, 0}}},
        // Tip at (0, 0, 2) straight back: z offsets 2·(0.5/2)², 2·(1.5/2)².
        ColumnCase{"UnevenPiecesAlongZ", {0.5f, 1, 0.5f}, {0, 0, 1}, {{0, 0, 0}, {0, 0.5f, 0.125f}, {0, 1.5f, 1.125f}}},
        ColumnCase{"ZeroHeightAtTheOrigin", {0, 0}, {1, 0, 0}, {{0, 0, 0}, {0, 0, 0}}}),
    [](const ::testing::TestParamInfo<ColumnCase>& info) { return info.param.name; });

TEST_F(Stacks, FullMarkerShowsFromTheFillingPushAndFollowsThePoleTip) {
  auto* stack = MakeStack<ResourceAntennaStackController>(2);
  SceneObject* tip = tw.world.CreateObject("Tip", stack->stackContainer.get());
  tip->transform().SetLocalRotation(Quaternion::Euler(-90, 0, 0));  // z up
  SceneObject* tipEnd = tw.world.CreateObject("End", &tip->transform());
  stack->poleEnd = &tipEnd->transform();
  SceneObject* marker = tw.world.CreateObject("Max", &stack->transform());
  marker->SetActive(false);
  auto* indicator = stack->AddComponent<ResourceStackMaxIndicatorController>();
  indicator->content = &marker->transform();
  indicator->offset = Vector3(0, 0.5f, 0);
  indicator->UpdateState();

  auto pieces = Pieces(2);
  stack->Push(pieces[0]);
  EXPECT_FALSE(marker->activeSelf());
  stack->Push(pieces[1]);
  EXPECT_TRUE(marker->activeSelf());
  // Container at height 1, a pile of 2 above it, then the offset.
  EXPECT_NEAR(marker->transform().localPosition().y, 3.5f, 1e-4f);
  stack->Remove(pieces[1]);
  EXPECT_FALSE(marker->activeSelf());
}

TEST_F(Stacks, FullMarkerHidesWhenAStackedPieceIsDestroyed) {
  auto* stack = MakeStack(1);
  SceneObject* marker = tw.world.CreateObject("Max", &stack->transform());
  auto* indicator = stack->AddComponent<ResourceStackMaxIndicatorController>();
  indicator->content = &marker->transform();
  ResourceController* p = Pieces(1)[0];
  stack->Push(p);
  Frames();
  ASSERT_TRUE(marker->activeSelf());
  Destroy(&p->sceneObject());
  Frames(2);
  EXPECT_FALSE(marker->activeSelf());
}

}  // namespace

namespace {

class Sway : public arcade_test::ArcadeTest {};

TEST_F(Sway, TheColumnLeansAgainstTheCarriersAccelerationAndSettlesUpright) {
  SceneObject* carrier = SceneObject::Create("Carrier");
  SceneObject* pole = tw.world.CreateObject("Pole", &carrier->transform());
  auto* sway = pole->AddComponent<StackSwayController>();
  (void)sway;
  Frames();
  // Speeding up along +x: the top falls behind, toward -x.
  float v = 0;
  for (int i = 0; i < 20; ++i) {
    v += 8 * kFrame;
    carrier->transform().SetPosition(carrier->transform().position() + Vector3(v * kFrame, 0, 0));
    Frames();
  }
  Vector3 up = pole->transform().forward();
  EXPECT_LT(up.x, -0.1f);
  EXPECT_GT(up.y, 0.8f);
  // Standing still again, it springs back upright.
  Frames(200);
  up = pole->transform().forward();
  EXPECT_NEAR(up.x, 0, 1e-2f);
  EXPECT_NEAR(up.y, 1, 1e-3f);
}

}  // namespace
