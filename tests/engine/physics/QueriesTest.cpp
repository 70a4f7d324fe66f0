// Overlap queries into caller buffers and ray casts, with layer masks and
// the choice to see trigger volumes or not.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/LayerMask.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

// The five boxes stand at x = 0, 0.5, 1, 1.5 and 2, so a sphere of radius 3 around x = 1 touches
// them all. The return value is the number of entries written, not the number of hits: 2 for the
// two-slot buffer, 5 for the ten-slot one, and 0 for an empty span.
TEST(OverlapQueries, BufferSmallerThanTheHitsGetsTheFirstRegistered) {
  PhysicsFixture f;
  std::vector<Collider*> made;
  for (int i = 0; i < 5; ++i) made.push_back(f.Box(f.Make("B" + std::to_string(i), {i * 0.5f, 0, 0}), {1, 1, 1}));
  std::array<Collider*, 2> small{};
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({1, 0, 0}, 3, small), 2);
  EXPECT_EQ(small[0], made[0]);
  EXPECT_EQ(small[1], made[1]);
  std::array<Collider*, 10> big{};
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({1, 0, 0}, 3, big), 5);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({1, 0, 0}, 3, std::span<Collider*>()), 0);
}

struct FilterCase {
  const char* name;
  int mask;  // -1: all; otherwise layers by number
  QueryTriggerInteraction triggers;
  // Counts only under UseGlobal. The rows with Collide or Ignore set it to the opposite of their
  // explicit choice, to show that the choice given in the call wins.
  bool globalHitsTriggers;
  int expected;  // of: solid on Default, solid on Tile, trigger on Default
};

class OverlapFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(OverlapFilter, MaskAndTriggerChoice) {
  PhysicsFixture f;
  const FilterCase& c = GetParam();
  f.Box(f.Make("Solid", {0, 0, 0}), {1, 1, 1});
  SceneObject* tile = f.Make("Tile", {0.5f, 0, 0});
  tile->SetLayer(LayerMask::NameToLayer("Tile"));
  f.Box(tile, {1, 1, 1});
  f.Box(f.Make("Trigger", {-0.5f, 0, 0}), {1, 1, 1}, true);
  // Set by each case before its queries, so the result does not depend on the value an earlier
  // test left in this global setting.
  Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
  std::array<Collider*, 8> buf{};
  // All three boxes reach into the probe: with half size 0.5 they span x from -1 to 1 around the
  // origin. A missing hit can therefore come only from the mask or the trigger choice, and the
  // sphere and box queries must agree on the count.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 1, buf, c.mask, c.triggers), c.expected);
  EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 0}, {1, 1, 1}, buf, Quaternion::identity(), c.mask, c.triggers),
            c.expected);
}

// A mask has one bit per layer number, so 1 << 6 accepts layer 6 alone. That row relies on the
// name "Tile" resolving to layer 6; it then drops both Default objects and leaves 1.
INSTANTIATE_TEST_SUITE_P(Physics, OverlapFilter,
                         ::testing::Values(FilterCase{"AllLayersWithTriggers", -1, QueryTriggerInteraction::Collide, false, 3},
                                           FilterCase{"AllLayersIgnoringTriggers", -1, QueryTriggerInteraction::Ignore, true, 2},
                                           FilterCase{"GlobalSettingOn", -1, QueryTriggerInteraction::UseGlobal, true, 3},
                                           FilterCase{"GlobalSettingOff", -1, QueryTriggerInteraction::UseGlobal, false, 2},
                                           FilterCase{"TileLayerOnly", 1 << 6, QueryTriggerInteraction::Collide, true, 1},
                                           FilterCase{"NoLayers", 0, QueryTriggerInteraction::Collide, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OverlapQueries, OrientedBoxFollowsItsRotation) {
  // A thin probe turned 90 degrees reaches the collider beside it, not the one ahead.
  PhysicsFixture f;
  Collider* ahead = f.Box(f.Make("Ahead", {0, 0, 3}), {1, 1, 1});
  Collider* beside = f.Box(f.Make("Beside", {3, 0, 0}), {1, 1, 1});
  std::array<Collider*, 1> one{};
  // Half extents, not a full size: the unturned probe spans z from -3 to 3 and meets the near face
  // of Ahead at 2.5, while its x reach of 0.1 stays far from Beside.
  Vector3 half(0.1f, 0.1f, 3);
  ASSERT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 0}, half, one), 1);
  EXPECT_EQ(one[0], ahead);
  // The turn about y lays the long axis along x. A count of 1 proves little with a one-slot
  // buffer, so the collider is compared too: Ahead was registered first and would take the slot if
  // it were still hit.
  ASSERT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 0}, half, one, Quaternion::Euler(0, 90, 0)), 1);
  EXPECT_EQ(one[0], beside);
}

TEST(OverlapQueries, MovedTransformIsSeenAfterTheNextStep) {
  PhysicsFixture f;
  SceneObject* o = f.Make("Wall", {0, 0, 0});
  f.Box(o, {1, 1, 1});
  o->transform().SetPosition({10, 0, 0});
  // Queries are made only after this step, which carries the new transform position into the
  // simulation. The wall then spans x from 9.5 to 10.5 and nothing remains at the origin.
  f.StepPhysics();
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.5f));
  EXPECT_TRUE(Physics::CheckSphere({10, 0, 0}, 0.5f));
}

TEST(Raycasts, BoxHitGivesPointNormalDistanceAndCollider) {
  PhysicsFixture f;
  // Size 2 around z = 5 puts the near face at z = 4. This gives the distance and point of 4, and a
  // normal of -1 in z because it faces back toward the ray's origin.
  Collider* box = f.Box(f.Make("Box", {0, 0, 5}), {2, 2, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), hit));
  EXPECT_NEAR(hit.distance, 4, 1e-3);
  EXPECT_NEAR(hit.point.z, 4, 1e-3);
  EXPECT_NEAR(hit.normal.z, -1, 1e-3);
  EXPECT_EQ(hit.collider, box);
  // The last argument limits the ray's length: 3.5 ends half a unit before the face at 4.
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), hit, 3.5f));
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3::back(), hit));
}

TEST(Raycasts, MeshColliderFromTheMeshFilter) {
  PhysicsFixture f;
  SceneObject* ground = f.Make("Ground", {0, -1, 0});
  ground->transform().SetLocalScale({2, 1, 2});
  auto* filter = ground->AddComponent<MeshFilter>();
  // The primitive is chosen before the MeshCollider is added, so the filter already describes a
  // mesh whenever the collider reads it.
  filter->primitive = PrimitiveType::Plane;
  ground->AddComponent<MeshCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(8, 5, 0), Vector3::down(), hit));  // inside the scaled 20 x 20 plane
  EXPECT_NEAR(hit.point.y, -1, 1e-3);
  EXPECT_NEAR(hit.normal.y, 1, 1e-3);
  EXPECT_EQ(hit.collider, ground->GetComponent<MeshCollider>());
  // The scaled plane reaches 10 units from its centre along x, so x = 12 passes beside it where x
  // = 8 hit.
  EXPECT_FALSE(Physics::Raycast(Vector3(12, 5, 0), Vector3::down(), hit));
}

TEST(Raycasts, RayStartingInsideAShapeMissesThatShape) {
  // The walker casts down from its own position, inside its own capsule.
  PhysicsFixture f;
  // This box spans -1 to 1 on each axis and encloses the ray's origin. Its bottom face at y = -1
  // is nearer than the top of Below at y = -4, yet leaving through it must not count as a hit.
  f.Box(f.Make("Around", {0, 0, 0}), {2, 2, 2});
  Collider* below = f.Box(f.Make("Below", {0, -5, 0}), {2, 2, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::down(), hit));
  EXPECT_EQ(hit.collider, below);
}

struct RayFilterCase {
  const char* name;
  int mask;
  QueryTriggerInteraction triggers;
  const char* expected;  // name of the object hit, "" for none
};

class RayFilter : public ::testing::TestWithParam<RayFilterCase> {};

// The near faces lie at z = 1.5, 3.5 and 5.5. A collider that the filter rejects must not block
// the ray, so each one left out hands the hit to the next behind it.
TEST_P(RayFilter, NearestAcceptedCollider) {
  PhysicsFixture f;
  f.Box(f.Make("Trigger", {0, 0, 2}), {1, 1, 1}, true);
  SceneObject* tile = f.Make("Tile", {0, 0, 4});
  tile->SetLayer(6);
  f.Box(tile, {1, 1, 1});
  f.Box(f.Make("Far", {0, 0, 6}), {1, 1, 1});
  RaycastHit hit;
  bool any = Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), hit, 100, GetParam().mask, GetParam().triggers);
  // The collider is read only after a hit, because a miss gives no object to name.
  EXPECT_EQ(any ? hit.collider->sceneObject().name() : std::string(), GetParam().expected);
}

// ~(1 << 6) accepts every layer except 6, so the ray passes through Tile; ignoring triggers has
// already removed the first box, which leaves Far.
INSTANTIATE_TEST_SUITE_P(Physics, RayFilter,
                         ::testing::Values(RayFilterCase{"TriggersSeen", -1, QueryTriggerInteraction::Collide, "Trigger"},
                                           RayFilterCase{"TriggersIgnored", -1, QueryTriggerInteraction::Ignore, "Tile"},
                                           RayFilterCase{"TileMasked", ~(1 << 6), QueryTriggerInteraction::Ignore, "Far"},
                                           RayFilterCase{"NothingOnMask", 1 << 9, QueryTriggerInteraction::Collide, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Raycasts, AllHitsNearestFirst) {
  PhysicsFixture f;
  // The farther box is made first, so results in order of registration would put B at index 0 and
  // fail.
  f.Box(f.Make("B", {0, 0, 6}), {1, 1, 1});
  f.Box(f.Make("A", {0, 0, 3}), {1, 1, 1});
  auto hits = Physics::RaycastAll(Ray({0, 0, 0}, Vector3::forward()));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider->sceneObject().name(), "A");
  EXPECT_EQ(hits[1].collider->sceneObject().name(), "B");
}

struct ClosestCase {
  const char* name;
  Vector3 query;
  Vector3 expected;
};

class ClosestPointOnShapes : public ::testing::TestWithParam<ClosestCase> {};

// One object at (10, 0, 0) turned 90 degrees about y, scaled 2: a box of
// size (1, 1, 2) → world half extents (2 along x, 1, 1 along z after the turn).
TEST_P(ClosestPointOnShapes, BoxUnderRotationAndScale) {
  PhysicsFixture f;
  SceneObject* o = f.Make("Box", {10, 0, 0});
  o->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  o->transform().SetLocalScale({2, 2, 2});
  auto* b = f.Box(o, {1, 1, 2});
  Vector3 p = b->ClosestPoint(GetParam().query);
  EXPECT_NEAR(p.x, GetParam().expected.x, 1e-4);
  EXPECT_NEAR(p.y, GetParam().expected.y, 1e-4);
  EXPECT_NEAR(p.z, GetParam().expected.z, 1e-4);
}

// A query inside the box comes back unchanged. Outside, each axis is clamped to the box on its
// own: x to 8..12, y and z to -1..1, so (0, 5, 5) becomes (8, 1, 1).
INSTANTIATE_TEST_SUITE_P(Physics, ClosestPointOnShapes,
                         ::testing::Values(ClosestCase{"Inside", {10.5f, 0.2f, 0.3f}, {10.5f, 0.2f, 0.3f}},
                                           ClosestCase{"AlongLength", {20, 0, 0}, {12, 0, 0}},
                                           ClosestCase{"Across", {10, 0, -5}, {10, 0, -1}},
                                           ClosestCase{"Corner", {0, 5, 5}, {8, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColliderShapes, SphereAndCapsuleClosestPointsAndBounds) {
  PhysicsFixture f;
  auto* s = f.Make("S", {0, 0, 0})->AddComponent<SphereCollider>();
  s->radius = 1;
  Vector3 p = s->ClosestPoint({3, 0, 0});
  EXPECT_NEAR(p.x, 1, 1e-5);
  auto* c = f.Make("C", {5, 0, 0})->AddComponent<CapsuleCollider>();
  c->radius = 0.5f;
  // The height includes both round caps: the top lies at 3 / 2 = 1.5. Were the caps added on top
  // of it, the closest point would be at y = 2 and the bounds 4 high. The width is twice the
  // radius, 1.
  c->height = 3;
  p = c->ClosestPoint({5, 10, 0});
  EXPECT_NEAR(p.y, 1.5f, 1e-5);
  Bounds b = c->bounds();
  EXPECT_NEAR(b.size().y, 3, 1e-5);
  EXPECT_NEAR(b.size().x, 1, 1e-5);
}

}  // namespace
