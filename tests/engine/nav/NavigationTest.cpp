// Navigation data built at run time and agents walking on it: around an
// obstacle, off the mesh, warps, stopping, and data arriving after the agent.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Transform.h"
#include "tests/support/RunnerLevelNav.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::BakeLevelNav;
using testing_support::NavSource;
using testing_support::RunnerLevelNavSettings;

namespace {

// A 20 × 20 floor with a 2 × 2 × 8 block in the middle (long along z).
std::shared_ptr<NavMeshData> FloorWithBlock(const Vector3& at = Vector3::zero()) {
  // The plane is 10 units wide at scale 1, so a scale of 2 gives the 20 units. The cube's centre
  // is lifted by 1, half its height of 2, so it stands on the floor instead of sinking into it.
  // The same offset goes to both sources and to the bake itself, which keeps a shifted level
  // inside the region being baked.
  return BakeLevelNav({NavSource(PrimitiveType::Plane, at, {2, 1, 2}),
                       NavSource(PrimitiveType::Cube, at + Vector3(0, 1, 0), {2, 2, 8})},
                      at);
}

class Navigation : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;

  NavMeshAgent* Agent(const Vector3& pos) {
    SceneObject* o = tw.world.CreateObject("Walker");
    // The position is set before the component is added, so the agent starts its life at pos.
    // Tests ask isOnNavMesh() straight after this call, with no frame in between.
    o->transform().SetPosition(pos);
    return o->AddComponent<NavMeshAgent>();
  }
};

// Values without their override flags must be ignored: 0.1 and 32 are set first, yet the effective
// values stay at 0.5 / 3 (about 0.167) and 256 until the flags are raised.
TEST(NavMeshBuildSettingsTest, VoxelSizeIsAThirdOfTheRadiusUnlessOverridden) {
  NavMeshBuildSettings s = RunnerLevelNavSettings();
  s.voxelSize = 0.1f;
  s.tileSize = 32;
  EXPECT_NEAR(s.EffectiveVoxelSize(), 0.5f / 3, 1e-6);
  EXPECT_EQ(s.EffectiveTileSize(), 256);
  s.overrideVoxelSize = true;
  s.overrideTileSize = true;
  EXPECT_NEAR(s.EffectiveVoxelSize(), 0.1f, 1e-6);
  EXPECT_EQ(s.EffectiveTileSize(), 32);
}

// The straight line from x = -6 to x = 6 runs through the block, which covers x from -1 to 1 and z
// from -4 to 4, so a correct path has to leave z = 0.
TEST_F(Navigation, AgentWalksAroundTheObstacle) {
  auto data = FloorWithBlock();
  ASSERT_TRUE(data->hasPolygons());
  NavMesh::AddNavMeshData(data);
  NavMeshAgent* a = Agent({-6, 0, 0});
  ASSERT_TRUE(a->isOnNavMesh());
  ASSERT_TRUE(a->SetDestination({6, 0, 0}));
  ASSERT_GE(a->pathCorners().size(), 2u);  // it has to turn round an end of the block
  bool crossed = false;
  // At 60 frames a second this allows 15 seconds. The loop normally ends sooner, when the agent
  // arrives and drops its path; an agent that never arrives fails the position checks below
  // instead of hanging the test.
  for (int i = 0; i < 60 * 15 && a->hasPath(); ++i) {
    tw.Step();
    Vector3 p = a->transform().position();
    // The block's half sizes of 1 and 4 with a margin of 0.2. The agent's centre should keep about
    // its radius of 0.5 away, so the margin catches corner cutting while leaving room for voxel
    // rounding.
    if (std::fabs(p.x) < 1.2f && std::fabs(p.z) < 4.2f) crossed = true;
  }
  EXPECT_FALSE(crossed);
  Vector3 end = a->transform().position();
  EXPECT_NEAR(end.x, 6, 0.1f);
  EXPECT_NEAR(end.z, 0, 0.1f);
  EXPECT_NEAR(end.y, 0, 0.1f);  // within one voxel height of the floor
}

// The lane at z = -7 is clear of the block, whose end is at z = -4, so no corner disturbs the
// speed being measured.
TEST_F(Navigation, AgentAccelerationAndSpeedLimit) {
  NavMesh::AddNavMeshData(FloorWithBlock());
  NavMeshAgent* a = Agent({-8, 0, -7});
  a->speed = 2;
  a->acceleration = 4;
  ASSERT_TRUE(a->SetDestination({8, 0, -7}));
  tw.Step(6);  // 0.1 s: at most 0.4 units per second gained
  EXPECT_LE(a->velocity().magnitude(), 0.45f);
  tw.Step(120);
  // Full speed takes 2 / 4 = 0.5 s. After 2.1 s in all the agent has covered about 3.7 of its 16
  // units, too early to be braking for the destination.
  EXPECT_NEAR(a->velocity().magnitude(), 2, 0.05f);
}

TEST_F(Navigation, AgentOffTheMeshRefusesDestinations) {
  NavMesh::AddNavMeshData(FloorWithBlock());
  NavMeshAgent* a = Agent({0, 0, 50});
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_FALSE(a->SetDestination({6, 0, 0}));
  tw.Step(10);
  EXPECT_NEAR(a->transform().position().z, 50, 1e-5);
}

// The warp happens while a path is active, which shows that it drops the path. The floor ends at x
// = 10, so the second target at x = 40 is refused and the agent keeps both its place and its hold
// on the mesh.
TEST_F(Navigation, WarpJumpsWithoutAPathAndRefusesOffMeshPoints) {
  NavMesh::AddNavMeshData(FloorWithBlock());
  NavMeshAgent* a = Agent({-6, 0, 0});
  ASSERT_TRUE(a->SetDestination({6, 0, 0}));
  EXPECT_TRUE(a->Warp({5, 0, 7}));
  EXPECT_FALSE(a->hasPath());
  EXPECT_NEAR(a->transform().position().x, 5, 1e-3);
  EXPECT_NEAR(a->transform().position().z, 7, 1e-3);
  EXPECT_FALSE(a->Warp({40, 0, 0}));
  EXPECT_NEAR(a->transform().position().x, 5, 1e-3);
  EXPECT_TRUE(a->isOnNavMesh());
}

TEST_F(Navigation, StoppedAgentHoldsAndTurningMayBeLeftToTheCaller) {
  NavMesh::AddNavMeshData(FloorWithBlock());
  NavMeshAgent* a = Agent({-8, 0, -7});
  a->updateRotation = false;
  // Facing along -z while walking along +x makes a turn by the agent visible in the comparison
  // below.
  a->transform().SetRotation(Quaternion::Euler(0, 180, 0));
  Quaternion before = a->transform().rotation();
  ASSERT_TRUE(a->SetDestination({8, 0, -7}));
  tw.Step(30);
  EXPECT_EQ(a->transform().rotation(), before);
  a->SetStopped(true);
  tw.Step(60);  // brakes to a halt
  // Taken after a full second of braking, so the next 30 frames measure drift and not the stopping
  // distance.
  float x = a->transform().position().x;
  tw.Step(30);
  EXPECT_NEAR(a->transform().position().x, x, 1e-4);
  EXPECT_NEAR(a->velocity().magnitude(), 0, 1e-4);
}

TEST_F(Navigation, AgentMadeBeforeTheDataJoinsItWhenAdded) {
  NavMeshAgent* a = Agent({-6, 0, 0});
  EXPECT_FALSE(a->isOnNavMesh());
  NavMesh::AddNavMeshData(FloorWithBlock());
  // Agents get one frame to notice data added after them, so the check comes after a step.
  tw.Step();
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_TRUE(a->SetDestination({6, 0, 0}));
}

TEST_F(Navigation, SeveralDataSetsCoexistAndRemovalTakesAgentsOff) {
  NavMeshDataInstance first = NavMesh::AddNavMeshData(FloorWithBlock());
  NavMeshDataInstance second = NavMesh::AddNavMeshData(FloorWithBlock({100, 0, 0}));
  NavMeshAgent* near = Agent({-6, 0, 0});
  NavMeshAgent* far = Agent({94, 0, 0});
  EXPECT_TRUE(near->isOnNavMesh());
  EXPECT_TRUE(far->SetDestination({106, 0, 0}));
  // Either outcome is accepted: a refusal, or a path that ends on the agent's own floor (x from 90
  // to 110). What must not happen is a path whose last corner lies on the other floor, across the
  // gap.
  EXPECT_FALSE(far->SetDestination({6, 0, 0}) && far->pathCorners().back().x < 50);
  second.Remove();
  EXPECT_FALSE(second.valid());
  EXPECT_TRUE(first.valid());
  // The handle turns invalid at once, but the agents are asked after a frame, when they have had
  // the chance to see that their floor is gone.
  tw.Step();
  EXPECT_FALSE(far->isOnNavMesh());
  EXPECT_TRUE(near->isOnNavMesh());
}

// Baking nothing still returns an object, so callers test hasPolygons() and not the pointer.
// Adding such data is allowed and gives agents and samples nothing to find.
TEST_F(Navigation, NoSourcesGiveEmptyDataNothingCanWalkOn) {
  auto data = BakeLevelNav({});
  ASSERT_TRUE(data);
  EXPECT_FALSE(data->hasPolygons());
  NavMesh::AddNavMeshData(data);
  EXPECT_FALSE(Agent({0, 0, 0})->isOnNavMesh());
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 5));
}

TEST_F(Navigation, SteepGroundIsNotWalkable) {
  // A ramp of 40 degrees is over the level's 30-degree limit.
  auto data = BakeLevelNav({NavSource(PrimitiveType::Plane, {0, 0, 0}, {1, 1, 1}, Quaternion::Euler(0, 0, 40))});
  EXPECT_FALSE(data->hasPolygons());
}

}  // namespace
