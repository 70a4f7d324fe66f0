// The kinematic character body: grounded on flat ground, climbing slopes
// under the limit and stopped by steeper ones, sliding along walls, steps,
// falling, hit reports and the enabled flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/data/Reflect.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ControllerColliderHit.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

// Keeps each hit as a pair spread over two vectors: an index into colliders finds the matching
// contact in points.
class HitLog : public Behaviour {
 public:
  std::vector<Collider*> colliders;
  std::vector<Vector3> points;
  void OnControllerColliderHit(ControllerColliderHit& h) override {
    colliders.push_back(h.collider);
    points.push_back(h.point);
  }
};
TypeRegistration<HitLog> logType("HitLog", [](auto& t) { t.template Base<Behaviour>(); });

struct Walker {
  SceneObject* obj;
  CharacterController* cc;
};

// Takes the position of the feet and puts the object 1 higher, because the body reaches 1 below
// and above its object. A walker standing on ground at y = 0 therefore has its transform at y = 1,
// the number the tests below expect.
Walker MakeWalker(PhysicsFixture& f, const Vector3& feet) {
  SceneObject* o = f.Make("Walker", feet + Vector3(0, 1, 0));
  auto* cc = o->AddComponent<CharacterController>();
  return {o, cc};
}

TEST(CharacterBody, FlatGroundIsBelowAndHoldsTheBody) {
  PhysicsFixture f;
  f.Box(f.Make("Ground", {0, -0.5f, 0}), {50, 1, 50});
  Walker w = MakeWalker(f, {0, 0.3f, 0});
  // The ground's top is at y = 0 and the feet start at 0.3, so the body can use 0.3 of the 1 asked
  // for. The flags are compared for equality: flat ground must not also count as a side.
  int flags = w.cc->Move({0, -1, 0});
  EXPECT_EQ(flags, CollisionBelow);
  EXPECT_TRUE(w.cc->isGrounded());
  EXPECT_NEAR(w.obj->transform().position().y, 1, 0.02f);
  // The small downward part keeps the body pressed to the ground, so that this move finds it again
  // and reports grounded.
  w.cc->Move({1, -0.1f, 0});
  EXPECT_TRUE(w.cc->isGrounded());
  EXPECT_NEAR(w.obj->transform().position().x, 1, 1e-3);
  EXPECT_NEAR(w.obj->transform().position().y, 1, 0.02f);
}

TEST(CharacterBody, FallsFreelyWithNothingBelow) {
  PhysicsFixture f;
  Walker w = MakeWalker(f, {0, 10, 0});
  // From y = 11 to y = 10: Move applies the displacement it is given and adds no fall of its own.
  EXPECT_EQ(w.cc->Move({0, -1, 0}), CollisionNone);
  EXPECT_FALSE(w.cc->isGrounded());
  EXPECT_NEAR(w.obj->transform().position().y, 10, 1e-4);
}

struct SlopeCase {
  const char* name;
  float angle;
  bool climbs;
};

class CharacterOnSlope : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(CharacterOnSlope, ClimbsOnlyBelowTheSlopeLimit) {
  PhysicsFixture f;
  // A long ramp rising toward +x.
  SceneObject* ramp = f.Make("Ramp", {0, 0, 0});
  ramp->transform().SetRotation(Quaternion::Euler(0, 0, GetParam().angle));
  f.Box(ramp, {60, 1, 10});
  Vector3 up = ramp->transform().up();
  // Turning the ramp about z tilts its up vector toward -x, so the negated horizontal part points
  // up the slope, here along +x.
  Vector3 uphill = Vector3(-up.x, 0, -up.z).normalized();
  // Height of the surface straight above the ramp's centre: half the thickness of 1, measured
  // vertically and not along the normal. At 40 degrees that is 0.5 / 0.766, about 0.65.
  float surface = 0.5f / std::cos(GetParam().angle * Mathf::Deg2Rad);
  Walker w = MakeWalker(f, {0, surface + 0.5f, 0});
  w.cc->slopeLimit = 45;
  w.cc->Move({0, -2, 0});
  // Holds for the steep cases as well: touching a slope from above counts as grounded even when it
  // is too steep to climb.
  ASSERT_TRUE(w.cc->isGrounded());
  float y0 = w.obj->transform().position().y;
  for (int i = 0; i < 20; ++i) w.cc->Move(uphill * 0.1f + Vector3(0, -0.1f, 0));
  float rise = w.obj->transform().position().y - y0;
  // Twenty moves of 0.1 go 2 units sideways, so a full climb gains 2 * tan(angle): about 0.73 at
  // 20 degrees and 1.68 at 40. The check asks for 80 percent of it.
  float expected = 2.0f * std::tan(GetParam().angle * Mathf::Deg2Rad);
  if (GetParam().climbs) {
    EXPECT_GT(rise, expected * 0.8f);
    EXPECT_TRUE(w.cc->isGrounded());
  } else {
    EXPECT_LT(rise, 0.2f);
    // A slope over the limit acts as a wall, so it shows up among the side collisions.
    EXPECT_NE(w.cc->collisionFlags() & CollisionSides, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Physics, CharacterOnSlope,
                         ::testing::Values(SlopeCase{"Gentle20", 20, true}, SlopeCase{"UnderLimit40", 40, true},
                                           SlopeCase{"OverLimit55", 55, false}, SlopeCase{"Steep70", 70, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterBody, WallStopsAndSlidesAndReportsTheHit) {
  PhysicsFixture f;
  f.Box(f.Make("Ground", {0, -0.5f, 0}), {50, 1, 50});
  Collider* wall = f.Box(f.Make("Wall", {2, 2, 0}), {1, 4, 20});
  Walker w = MakeWalker(f, {0, 0, 0});
  auto* log = w.obj->AddComponent<HitLog>();
  int flags = 0;
  // flags keeps the last move alone, so the checks below show that wall and ground are still
  // reported after the body has been sliding for a while.
  for (int i = 0; i < 10; ++i) flags = w.cc->Move({0.5f, -0.1f, 0.5f});
  Vector3 p = w.obj->transform().position();
  EXPECT_NE(flags & CollisionSides, 0);
  EXPECT_NE(flags & CollisionBelow, 0);
  EXPECT_NEAR(p.x, 1.5f - 0.5f, 0.03f);  // touching the wall's face
  EXPECT_NEAR(p.z, 5, 0.05f);             // the sideways part goes on
  // The ground may be in the log too, so the wall is searched for and its index then picks the
  // matching point.
  auto it = std::find(log->colliders.begin(), log->colliders.end(), wall);
  ASSERT_NE(it, log->colliders.end());
  EXPECT_NEAR(log->points[it - log->colliders.begin()].x, 1.5f, 0.02f);  // on the wall's face
}

struct StepCase {
  const char* name;
  float stepHeight;
  bool climbs;
};

class CharacterOnStep : public ::testing::TestWithParam<StepCase> {};

// The step covers x from 2 to 4, and 30 moves of 0.1 would bring the walker to x = 3, the middle
// of its top. With an offset of 0.3, a step of 0.2 is climbed, while one of 0.5 stops the body
// with its side, 0.5 from the centre, at x = 2.
TEST_P(CharacterOnStep, StepOffsetDecides) {
  PhysicsFixture f;
  f.Box(f.Make("Ground", {0, -0.5f, 0}), {50, 1, 50});
  float h = GetParam().stepHeight;
  f.Box(f.Make("Step", {3, h / 2, 0}), {2, h, 10});
  Walker w = MakeWalker(f, {0, 0, 0});
  w.cc->stepOffset = 0.3f;
  for (int i = 0; i < 30; ++i) w.cc->Move({0.1f, -0.2f, 0});
  Vector3 p = w.obj->transform().position();
  if (GetParam().climbs) {
    EXPECT_NEAR(p.y, 1 + h, 0.03f);
    EXPECT_NEAR(p.x, 3, 1e-2);
  } else {
    EXPECT_NEAR(p.y, 1, 0.03f);
    EXPECT_NEAR(p.x, 2 - 0.5f, 0.03f);  // against the riser
  }
}

INSTANTIATE_TEST_SUITE_P(Physics, CharacterOnStep,
                         ::testing::Values(StepCase{"Low", 0.2f, true}, StepCase{"High", 0.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterBody, CeilingIsAbove) {
  PhysicsFixture f;
  f.Box(f.Make("Ceiling", {0, 3, 0}), {10, 1, 10});
  Walker w = MakeWalker(f, {0, 0, 0});
  // The ceiling's underside is at 2.5 and the head starts at 2, so half of the move is used and
  // the transform ends at 1.5.
  EXPECT_EQ(w.cc->Move({0, 1, 0}), CollisionAbove);
  EXPECT_NEAR(w.obj->transform().position().y, 1.5f, 0.02f);
}

TEST(CharacterBody, DisabledBodyDoesNotMoveAndMayBePlaced) {
  PhysicsFixture f;
  Walker w = MakeWalker(f, {0, 0, 0});
  w.cc->SetEnabled(false);
  EXPECT_EQ(w.cc->Move({5, 0, 0}), CollisionNone);
  EXPECT_NEAR(w.obj->transform().position().x, 0, 1e-6);
  // Placed while disabled, the body must start from the new position once enabled again: the next
  // move ends at 11, not near the old x of 0.
  w.obj->transform().SetPosition({10, 1, 0});
  w.cc->SetEnabled(true);
  w.cc->Move({1, 0, 0});
  EXPECT_NEAR(w.obj->transform().position().x, 11, 1e-4);
}

TEST(CharacterBody, VelocityIsTheLastMoveOverItsTime) {
  PhysicsFixture f;
  Walker w = MakeWalker(f, {0, 0, 0});
  f.StepPhysics();
  w.cc->Move({0.1f, 0, 0});
  f.StepPhysics();
  w.cc->Move({0.1f, 0, 0});
  // A move of 0.1 over one physics step of 0.02 s gives 5 units per second. The step between the
  // two moves supplies the time that the distance is divided by.
  EXPECT_NEAR(w.cc->velocity().x, 0.1f / 0.02f, 0.3f);
}

TEST(CharacterBody, StartsOverlappingAndIsPushedOut) {
  PhysicsFixture f;
  f.Box(f.Make("Ground", {0, -0.5f, 0}), {50, 1, 50});
  Walker w = MakeWalker(f, {0, -0.3f, 0});
  // The feet start 0.3 inside the ground, with the transform at 0.7. Although the move asks to go
  // further down, the body must come out at about 1.
  w.cc->Move({0, -0.1f, 0});
  EXPECT_GT(w.obj->transform().position().y, 0.95f);
  EXPECT_TRUE(w.cc->isGrounded());
}

}  // namespace
