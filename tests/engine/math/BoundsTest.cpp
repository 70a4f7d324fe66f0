/*
 * Checks axis-aligned boxes, 2D rectangles and planes against hand-worked results. Boxes are built
 * from a centre and a full size, so size 2 at the origin spans -1 to 1 on each axis. The tests
 * share no state, but within the growth test each step works on the box left by the one before it.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Plane.h"
#include "engine/math/Rect.h"

namespace engine {
namespace {

using test::Near;

TEST(BoundsTest, EncapsulateGrowsToHoldPointsAndBoxes) {
  Bounds b(Vector3::zero(), Vector3(2, 2, 2));
  b.Encapsulate(Vector3(3, 0, 0));
  EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
  EXPECT_EQ(b.max(), Vector3(3, 1, 1));
  // This box spans y from -5.5 to -4.5 and fits inside b on x and z, so only min.y moves.
  b.Encapsulate(Bounds(Vector3(0, -5, 0), Vector3(1, 1, 1)));
  EXPECT_EQ(b.min(), Vector3(-1, -5.5f, -1));
  EXPECT_TRUE(b.Contains(Vector3(3, 1, 1)));  // faces count as inside
  EXPECT_FALSE(b.Contains(Vector3(3.01f, 0, 0)));
  // The amount is added to the full size, so each face moves out by 1 and max.x goes from 3 to 4.
  b.Expand(2);
  EXPECT_EQ(b.max(), Vector3(4, 2, 2));
}

TEST(BoundsTest, IntersectsAndClosestPoint) {
  Bounds a(Vector3::zero(), Vector3(2, 2, 2));
  EXPECT_TRUE(a.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2))));  // touching
  EXPECT_FALSE(a.Intersects(Bounds(Vector3(2.1f, 0, 0), Vector3(2, 2, 2))));
  EXPECT_EQ(a.ClosestPoint(Vector3(5, 0.5f, -9)), Vector3(1, 0.5f, -1));
  EXPECT_EQ(a.ClosestPoint(Vector3(0.2f, 0.3f, 0.4f)), Vector3(0.2f, 0.3f, 0.4f));
}

TEST(BoundsTest, IntersectRay) {
  Bounds a(Vector3::zero(), Vector3(2, 2, 2));
  float d = -1;
  EXPECT_TRUE(a.IntersectRay(Ray(Vector3(0, 0, -5), Vector3::forward()), d));
  EXPECT_NEAR(d, 4.0f, 1e-5f);
  // A ray that starts inside reports distance 0, not the 1 unit to the face it leaves through.
  EXPECT_TRUE(a.IntersectRay(Ray(Vector3::zero(), Vector3::up()), d));
  EXPECT_EQ(d, 0.0f);
  EXPECT_FALSE(a.IntersectRay(Ray(Vector3(0, 0, -5), Vector3::back())));
  EXPECT_FALSE(a.IntersectRay(Ray(Vector3(0, 3, -5), Vector3::forward())));
}

TEST(RectTest, ContainsIncludesMinEdgesOnly) {
  Rect r(10, 20, 100, 50);
  EXPECT_EQ(r.center(), Vector2(60, 45));
  EXPECT_TRUE(r.Contains(Vector2(10, 20)));
  EXPECT_FALSE(r.Contains(Vector2(110, 40)));
  EXPECT_FALSE(r.Contains(Vector2(9.9f, 40)));
  // A width of -10 from x = 0 covers -10 to 0, so -5 lies inside.
  EXPECT_TRUE(Rect(0, 0, -10, -10).Contains(Vector2(-5, -5)));  // negative size
}

TEST(PlaneTest, RaycastAndSide) {
  Plane ground(Vector3::up(), Vector3(0, 2, 0));
  float enter = 0;
  EXPECT_TRUE(ground.Raycast(Ray(Vector3(1, 5, 1), Vector3::down()), enter));
  EXPECT_NEAR(enter, 3.0f, 1e-5f);
  // A ray pointing away from the plane and one parallel to it both count as a miss.
  EXPECT_FALSE(ground.Raycast(Ray(Vector3(1, 5, 1), Vector3::up()), enter));
  EXPECT_FALSE(ground.Raycast(Ray(Vector3(1, 5, 1), Vector3::right()), enter));
  EXPECT_TRUE(ground.GetSide(Vector3(0, 3, 0)));
  EXPECT_TRUE(Near(ground.ClosestPointOnPlane(Vector3(4, -1, 2)), Vector3(4, 2, 2)));
}

}  // namespace
}  // namespace engine
