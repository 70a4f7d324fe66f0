// Agents on one data set walk as a crowd: they pass each other without
// overlapping, destinations off the mesh are taken at the nearest polygon,
// and unreachable ones stop the agent at once and say why.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/platform/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tests/support/RunnerLevelNav.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::BakeLevelNav;
using testing_support::NavSource;

namespace {

// Drops the height, so distances between agents and goals are measured along the floor.
Vector3 Flat(const Vector3& v) { return {v.x, 0, v.z}; }

// GoogleTest builds a new fixture for each test, so every test starts with its own world.
class Crowd : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;

  // The position is set before the component is added, since the agent takes its place on the mesh
  // as it is added: one of the tests below reads isOnNavMesh without a step in between. The mesh
  // data therefore has to be in place before this is called.
  NavMeshAgent* Agent(const Vector3& pos, const std::string& name = "Walker") {
    SceneObject* o = tw.world.CreateObject(name);
    o->transform().SetPosition(pos);
    return o->AddComponent<NavMeshAgent>();
  }
};

struct PassCase {
  std::string name;
  // GoogleTest finds PrintTo through the type and uses it in failure messages, which then show the
  // name instead of raw bytes.
  friend void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }
  std::vector<Vector3> starts;  // each agent walks to the mirror of its start through the middle
};

class CrowdPassing : public Crowd, public ::testing::WithParamInterface<PassCase> {};

TEST_P(CrowdPassing, AgentsReachTheFarSideWithoutOverlapping) {
  // An open 20 × 20 floor: nothing but the others is in the way.
  NavMesh::AddNavMeshData(BakeLevelNav({NavSource(PrimitiveType::Plane, {0, 0, 0}, {2, 1, 2})}));
  std::vector<NavMeshAgent*> agents;
  // Each goal is the start mirrored through the origin: an agent from (-5, 0, -5) goes to (5, 0,
  // 5). All the routes cross in the middle, where the agents have to give way.
  for (const Vector3& s : GetParam().starts) {
    agents.push_back(Agent(s));
    ASSERT_TRUE(agents.back()->SetDestination(Vector3(-s.x, 0, -s.z)));
  }
  float closest = 1e9f;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    tw.Step();
    // Each pair is measured once after every step. An overlap in passing would be gone by the end,
    // so the smallest distance of the whole walk is kept.
    for (std::size_t i = 0; i < agents.size(); ++i)
      for (std::size_t j = i + 1; j < agents.size(); ++j)
        closest = std::min(closest, Flat(agents[i]->transform().position() - agents[j]->transform().position()).magnitude());
  }
  // Two radii of 0.5 touch at 1; the crowd may squeeze them a little in passing.
  EXPECT_GE(closest, 0.9f);
  for (std::size_t i = 0; i < agents.size(); ++i) {
    Vector3 want = -Flat(GetParam().starts[i]);
    EXPECT_LT(Flat(agents[i]->transform().position() - want).magnitude(), 0.6f) << "agent " << i;
  }
}

// In all rows but Crossing each agent's goal is another agent's start, so nobody arrives unless
// the others move off.
INSTANTIATE_TEST_SUITE_P(Crowds, CrowdPassing,
                         ::testing::Values(PassCase{"HeadOn", {{-6, 0, 0}, {6, 0, 0}}},
                                           PassCase{"Crossing", {{-6, 0, 0}, {0, 0, -6}}},
                                           PassCase{"FourSwapCorners", {{-5, 0, -5}, {5, 0, 5}, {5, 0, -5}, {-5, 0, 5}}},
                                           PassCase{"TwoFilesHeadOn",
                                                    {{-6, 0, -1}, {-6, 0, 1}, {-8, 0, 0}, {6, 0, -1}, {6, 0, 1}, {8, 0, 0}}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Crowd, WalkersGoRoundAgentsThatStandAndTheStandersSetOffWhenSent) {
  NavMesh::AddNavMeshData(BakeLevelNav({NavSource(PrimitiveType::Plane, {0, 0, 0}, {2, 1, 2})}));
  // One never sent anywhere, one that walked a step and arrived: both stand in the walkers' way.
  NavMeshAgent* idle = Agent({0, 0, 0}, "Idle");
  // Half a unit to walk and two seconds to do it; the missing path checked below shows that it has
  // arrived and not merely paused.
  NavMeshAgent* arrived = Agent({0, 0, 2.5f}, "Arrived");
  ASSERT_TRUE(arrived->SetDestination({0, 0, 3}));
  tw.StepSeconds(2);
  ASSERT_FALSE(arrived->hasPath());
  // One walker's straight line runs through the idle agent at the origin, the other's through the
  // arrived one at z = 3.
  std::vector<NavMeshAgent*> walkers = {Agent({-7, 0, 0}), Agent({7, 0, 3})};
  ASSERT_TRUE(walkers[0]->SetDestination({7, 0, 0}));
  ASSERT_TRUE(walkers[1]->SetDestination({-7, 0, 3}));
  float closest = 1e9f;
  for (int frame = 0; frame < 60 * 8; ++frame) {
    tw.Step();
    // Distances are taken between walkers and standers; the walkers' own lanes lie 3 apart.
    for (NavMeshAgent* w : walkers)
      for (NavMeshAgent* s : {idle, arrived})
        closest = std::min(closest, Flat(w->transform().position() - s->transform().position()).magnitude());
  }
  EXPECT_GE(closest, 0.9f);
  EXPECT_LT(Flat(walkers[0]->transform().position() - Vector3(7, 0, 0)).magnitude(), 0.6f);
  EXPECT_LT(Flat(walkers[1]->transform().position() - Vector3(-7, 0, 3)).magnitude(), 0.6f);
  EXPECT_EQ(idle->velocity(), Vector3::zero()) << "standing still reads as standing";

  // Having stood in the way must not pin an agent down: both are now sent off and have to reach
  // their goals.
  ASSERT_TRUE(idle->SetDestination({0, 0, -6}));
  ASSERT_TRUE(arrived->SetDestination({5, 0, 5}));
  tw.StepSeconds(5);
  EXPECT_LT(Flat(idle->transform().position() - Vector3(0, 0, -6)).magnitude(), 0.2f);
  EXPECT_LT(Flat(arrived->transform().position() - Vector3(5, 0, 5)).magnitude(), 0.2f);
}

TEST_F(Crowd, AgentsJoiningAFullCrowdGrowItAndEveryoneKeepsWalking) {
  // A 40 × 40 floor; walkers 3 apart, each going 6 to its right.
  NavMesh::AddNavMeshData(BakeLevelNav({NavSource(PrimitiveType::Plane, {0, 0, 0}, {4, 1, 4})}));
  std::vector<Vector3> starts;
  // Six columns by seven rows make 42 walkers, from x = -15 to 0 and z = -9 to 9.
  for (int x = 0; x < 6; ++x)
    for (int z = 0; z < 7; ++z) starts.push_back({-15.0f + x * 3, 0, -9.0f + z * 3});
  // The test needs more walkers than the first crowd holds, or nothing would grow.
  ASSERT_GT(starts.size(), static_cast<std::size_t>(NavigationWorld::kFirstCrowdCapacity));
  std::vector<NavMeshAgent*> agents;
  // Tops the crowd up to the given number of agents. Before push_back the size is the new agent's
  // index into starts; afterwards that index is size() - 1. A failed ASSERT leaves this lambda,
  // not the whole test.
  auto join = [&](std::size_t upTo) {
    while (agents.size() < upTo) {
      agents.push_back(Agent(starts[agents.size()]));
      ASSERT_TRUE(agents.back()->SetDestination(starts[agents.size() - 1] + Vector3(6, 0, 0)));
    }
  };
  // The first crowd fills up while everyone in it is under way, some still
  // waiting for their paths; the rest join and move everyone to a bigger one.
  join(NavigationWorld::kFirstCrowdCapacity - 4);
  tw.Step(20);
  // The last places are filled and given a single step, so the crowd grows while its newest
  // members have barely begun.
  join(NavigationWorld::kFirstCrowdCapacity);
  tw.Step();
  join(starts.size());
  ASSERT_TRUE(agents[0]->isOnNavMesh());
  // Expects exactly one doubling, which holds as long as the 42 walkers fit into twice the first
  // capacity. Change the grid and the constant together.
  EXPECT_EQ(World::Current().System<NavigationWorld>().CrowdCapacity(agents[0]->dataId()),
            2 * NavigationWorld::kFirstCrowdCapacity);
  tw.StepSeconds(6);
  // Every agent, whether it joined before or after the move, must have finished its walk; a goal
  // lost in the move would leave it short of its place.
  for (std::size_t i = 0; i < agents.size(); ++i) {
    EXPECT_TRUE(agents[i]->isOnNavMesh()) << "agent " << i;
    EXPECT_FALSE(agents[i]->hasPath()) << "agent " << i;
    EXPECT_LT(Flat(agents[i]->transform().position() - (starts[i] + Vector3(6, 0, 0))).magnitude(), 0.3f)
        << "agent " << i;
  }
}

// The limit is on the number of agents, not on room: all of them stand on the same point.
TEST_F(Crowd, GrowsUpToItsLimitAndThenRefusesAgentsWithAWarning) {
  NavMesh::AddNavMeshData(BakeLevelNav({NavSource(PrimitiveType::Plane, {0, 0, 0}, {2, 1, 2})}));
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < NavigationWorld::kCrowdCapacity; ++i) agents.push_back(Agent({0, 0, 0}));
  // Capturing starts after the crowd has filled up, so the warning found below comes from the one
  // agent too many.
  LogCapture capture;
  NavMeshAgent* extra = Agent({0, 0, 0}, "OneTooMany");
  EXPECT_TRUE(agents.back()->isOnNavMesh());
  EXPECT_EQ(World::Current().System<NavigationWorld>().CrowdCapacity(agents[0]->dataId()),
            NavigationWorld::kCrowdCapacity);
  EXPECT_FALSE(extra->isOnNavMesh());
  // The text spells out 1024, so it has to change along with kCrowdCapacity.
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "the crowd is full (1024 agents); agent 'OneTooMany'"));
}

// Two 20 × 20 floors 40 apart: nothing joins them.
std::vector<NavMeshBuildSource> TwoIslands() {
  // Each floor reaches 10 units from its centre, so the empty gap runs from x = 10 to x = 30.
  return {NavSource(PrimitiveType::Plane, {0, 0, 0}, {2, 1, 2}), NavSource(PrimitiveType::Plane, {40, 0, 0}, {2, 1, 2})};
}

// accepted and status are the immediate answer to SetDestination; endsAt and within describe where
// the walk ends.
struct DestinationCase {
  std::string name;
  friend void PrintTo(const DestinationCase& c, std::ostream* os) { *os << c.name; }
  Vector3 target;
  bool accepted;
  NavMeshPathStatus status;
  Vector3 endsAt;   // where the agent is after walking (unused when refused)
  float within;     // how near it comes
};

class CrowdDestinations : public Crowd, public ::testing::WithParamInterface<DestinationCase> {};

TEST_P(CrowdDestinations, DestinationIsTakenOntoTheMeshOrRefused) {
  NavMesh::AddNavMeshData(BakeLevelNav(TwoIslands()));
  const DestinationCase& c = GetParam();
  NavMeshAgent* a = Agent({-5, 0, 0});
  ASSERT_TRUE(a->SetDestination({5, 0, 0}));
  tw.Step(30);  // under way, so that a refusal has something to stop
  Vector3 before = a->transform().position();
  // The answer and the path status are read without a step in between, so both must be settled
  // within the call itself.
  EXPECT_EQ(a->SetDestination(c.target), c.accepted);
  EXPECT_EQ(a->pathStatus(), c.status);
  if (!c.accepted) {
    EXPECT_FALSE(a->hasPath());
    // A refusal also drops the earlier walk to (5, 0, 0): the velocity is gone at once, and 30
    // more steps must not move the agent.
    EXPECT_NEAR(a->velocity().magnitude(), 0, 1e-5);
    tw.Step(30);
    EXPECT_LT((a->transform().position() - before).magnitude(), 1e-3f);
    return;
  }
  tw.StepSeconds(10);
  EXPECT_FALSE(a->hasPath());
  EXPECT_LT(Flat(a->transform().position() - c.endsAt).magnitude(), c.within);
}

// The two refusals differ in their reason. A point on the other island lies on a mesh but cannot
// be reached, so the path is partial; a point far from any mesh has no polygon to be taken to, so
// it is invalid.
INSTANTIATE_TEST_SUITE_P(
    Destinations, CrowdDestinations,
    ::testing::Values(
        DestinationCase{"OnTheMesh", {6, 0, 6}, true, NavMeshPathStatus::PathComplete, {6, 0, 6}, 0.1f},
        // The floor ends at x = 10, the mesh about a radius inside it, and
        // steering keeps the agent up to another radius off the mesh's edge.
        DestinationCase{"OffTheEdgeSnaps", {13, 0, 3}, true, NavMeshPathStatus::PathComplete, {9.4f, 0, 3}, 0.5f},
        DestinationCase{"AboveTheFloorSnaps", {-2, 6, 2}, true, NavMeshPathStatus::PathComplete, {-2, 0, 2}, 0.1f},
        DestinationCase{"OnAnotherIsland", {40, 0, 0}, false, NavMeshPathStatus::PathPartial, {}, 0},
        DestinationCase{"FarFromAnyMesh", {0, 0, 200}, false, NavMeshPathStatus::PathInvalid, {}, 0}),
    [](const auto& info) { return info.param.name; });

// A refused destination must not leave the agent stuck, nor its partial status behind.
TEST_F(Crowd, ReachableDestinationAfterARefusalSetsOffAgain) {
  NavMesh::AddNavMeshData(BakeLevelNav(TwoIslands()));
  NavMeshAgent* a = Agent({-5, 0, 0});
  EXPECT_FALSE(a->SetDestination({40, 0, 0}));
  EXPECT_TRUE(a->SetDestination({5, 0, 0}));
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
  tw.StepSeconds(6);
  EXPECT_NEAR(a->transform().position().x, 5, 0.15f);
}

TEST_F(Crowd, PathToAnotherIslandIsPartial) {
  NavMesh::AddNavMeshData(BakeLevelNav(TwoIslands()));
  NavMeshPath path;
  // The return value is true for a partial path as well, so a caller who needs to arrive has to
  // look at the status.
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {40, 0, 0}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  // The partial path ends on the first floor, which stops at x = 10, and does not jump the gap.
  EXPECT_LT(path.corners.back().x, 10.5f);
  // The same path object is used again, so the second call has to replace the partial status.
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 5}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}

// A road 6 wide and 400 long: many tiles of about 43 units.
std::vector<NavMeshBuildSource> LongRoad() {
  // The road runs from z = 0 to 400 and x = -3 to 3. The block stands right of the centre line and
  // leaves a way past on the left.
  return {NavSource(PrimitiveType::Plane, {0, 0, 200}, {0.6f, 1, 40}),
          NavSource(PrimitiveType::Cube, {1.5f, 0.5f, 120}, {2, 1, 2})};
}

TEST_F(Crowd, LongRoadIsBuiltInTilesAndWalkableEndToEnd) {
  auto data = BakeLevelNav(LongRoad());
  // 400 units in tiles of about 43 need more than nine lengths, hence at least nine tiles.
  EXPECT_GE(data->tileCount(), 9);
  NavMesh::AddNavMeshData(data);
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, 2}, {0, 0, 398}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  EXPECT_NEAR(path.corners.back().z, 398, 0.1f);

  NavMeshAgent* a = Agent({0, 0, 2});
  // At the raised speed the 396 units take about 20 seconds, well within the 30 that are stepped.
  a->speed = 20;
  a->acceleration = 40;
  ASSERT_TRUE(a->SetDestination({0, 0, 398}));
  tw.StepSeconds(30);
  EXPECT_NEAR(a->transform().position().z, 398, 0.15f);
}

// 375 tiles of 16 voxels are 6000 voxels along the floor's 1000 units, and the square of 375 is
// over 140,000 tiles. The build still returns a data object, but one without polygons, and the
// warning carries the numbers.
TEST(NavigationBuildLog, TooManyTilesAreRefusedWithTheirCountAndSize) {
  LogCapture capture;
  NavMeshBuildSettings s = testing_support::RunnerLevelNavSettings();
  s.overrideTileSize = true;
  s.tileSize = 16;
  auto data = NavMeshBuilder::BuildNavMeshData(s, {NavSource(PrimitiveType::Plane, {0, 0, 0}, {100, 1, 100})},
                                               Bounds(Vector3::zero(), Vector3::one() * 5000), Vector3::zero(),
                                               Quaternion::identity());
  EXPECT_FALSE(data->hasPolygons());
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "375 x 375 tiles of 16 voxels"));
}

}  // namespace
