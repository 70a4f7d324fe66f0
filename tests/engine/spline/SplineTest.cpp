// The spline: length and evaluation on shapes whose answers are known, and
// points that follow the object they belong to.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/spline/Spline.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Checks length, evaluation, projection and point lookup of a spline against results that can be
// worked out by hand. The fixture holds one object whose spline starts without points; tests fill
// it through SetPoints, either directly or through a helper that wraps bare positions. Results
// come back in world space, while the points are given in the object's own space.
class Splines : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  Spline* spline = SceneObject::Create("Path")->AddComponent<Spline>();
  void Points(std::initializer_list<Vector3> ps) {
    std::vector<SplinePoint> v;
    for (auto& p : ps) v.push_back({p});
    spline->SetPoints(v);
  }
};

// The percent is a share of the length, not of the point count. In UnevenSpacing the points lie at
// z = 0, 2 and 10, so 0.3 means z = 3; counting by points would land inside the first stretch,
// before z = 2.
struct LineCase {
  std::string name;
  std::vector<Vector3> points;
  float length;
  float percent;
  Vector3 position;
  Vector3 forward;
};

class StraightPaths : public Splines, public ::testing::WithParamInterface<LineCase> {};

TEST_P(StraightPaths, HaveTheirLengthAndPlacesByPercent) {
  const LineCase& c = GetParam();
  std::vector<SplinePoint> v;
  for (auto& p : c.points) v.push_back({p});
  spline->SetPoints(v);
  EXPECT_NEAR(spline->length(), c.length, 1e-3f);
  SplineSample s = spline->Evaluate(c.percent);
  EXPECT_NEAR(Vector3::Distance(s.position, c.position), 0, 1e-3f);
  EXPECT_NEAR(Vector3::Distance(s.forward, c.forward), 0, 1e-3f);
  EXPECT_NEAR(Vector3::Distance(s.up, Vector3::up()), 0, 1e-3f);
}

// Sideways starts at x = -4 and a quarter of its length of 8 is 2, which gives x = -2. The last
// case asks for 1.5 on an open path and gets the end point with the end direction.
INSTANTIATE_TEST_SUITE_P(
    Shapes, StraightPaths,
    ::testing::Values(LineCase{"TwoPoints", {{0, 0, 0}, {0, 0, 10}}, 10, 0.5f, {0, 0, 5}, {0, 0, 1}},
                      LineCase{"UnevenSpacing", {{0, 0, 0}, {0, 0, 2}, {0, 0, 10}}, 10, 0.3f, {0, 0, 3}, {0, 0, 1}},
                      LineCase{"Sideways", {{-4, 1, 0}, {4, 1, 0}}, 8, 0.25f, {-2, 1, 0}, {1, 0, 0}},
                      LineCase{"Ends", {{0, 0, 0}, {0, 0, 10}}, 10, 1.0f, {0, 0, 10}, {0, 0, 1}},
                      LineCase{"BeyondTheEndClamps", {{0, 0, 0}, {0, 0, 10}}, 10, 1.5f, {0, 0, 10}, {0, 0, 1}}),
    [](const auto& info) { return info.param.name; });

TEST_F(Splines, AClosedRingThroughPointsOnACircleIsAboutACircle) {
  const float r = 10;
  std::vector<SplinePoint> v;
  for (int i = 0; i < 8; ++i) {
    // Eight points at steps of 45 degrees, so the ring closes from the last point back to the
    // first without repeating it.
    const float a = static_cast<float>(i) * 3.14159265f / 4;
    v.push_back({{r * std::sin(a), 0, r * std::cos(a)}});
  }
  spline->SetPoints(v);
  spline->closed = true;
  // The closed flag is a plain field set after the points, so the rebuild comes before the length
  // is read.
  spline->RebuildImmediate();
  // The tolerance is 1% of about 62.8. Straight lines between the eight points would add up to
  // only about 61.2 and miss it, so the curve has to bulge out between them.
  EXPECT_NEAR(spline->length(), 2 * 3.14159265f * r, 0.01f * 2 * 3.14159265f * r);
  for (float p : {0.1f, 0.37f, 0.8f}) {
    SplineSample s = spline->Evaluate(p);
    EXPECT_NEAR(s.position.magnitude(), r, 0.1f);
    // Travelling round a ring, the direction is across the radius.
    EXPECT_NEAR(Vector3::Dot(s.forward, s.position.normalized()), 0, 0.05f);
  }
  // Past the end a closed spline goes round again.
  EXPECT_NEAR(Vector3::Distance(spline->Evaluate(1.25f).position, spline->Evaluate(0.25f).position), 0, 1e-3f);
}

TEST_F(Splines, PassesThroughEveryPoint) {
  Points({{0, 0, 0}, {3, 0, 4}, {3, 2, 9}, {-1, 0, 12}});
  // The points are unevenly spaced, so the percent of point i is not i / 3 and has to be asked
  // for.
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(Vector3::Distance(spline->Evaluate(spline->GetPointPercent(i)).position, spline->GetPointPosition(i)), 0,
                1e-3f);
}

TEST_F(Splines, DistanceAndPercentMeanTheSamePlace) {
  Points({{0, 0, 0}, {5, 0, 5}, {0, 0, 10}});
  const float len = spline->length();
  EXPECT_NEAR(Vector3::Distance(spline->EvaluateAtDistance(len * 0.4f).position, spline->Evaluate(0.4f).position), 0,
              1e-4f);
}

TEST_F(Splines, PointsAreLocalToTheObject) {
  Points({{0, 0, 0}, {0, 0, 10}});
  EXPECT_NEAR(spline->Evaluate(0).position.x, 0, 1e-5f);
  spline->transform().SetPosition({5, 0, 0});
  // A turn of 90 degrees about y takes +z to +x, so the local end (0, 0, 10) lands at (10, 0, 0)
  // plus the offset of 5, which is x = 15. No points are set again after the move, so evaluation
  // must use the object's present pose.
  spline->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  SplineSample s = spline->Evaluate(1);
  EXPECT_NEAR(Vector3::Distance(s.position, {15, 0, 0}), 0, 1e-3f);
  EXPECT_NEAR(Vector3::Distance(s.forward, {1, 0, 0}), 0, 1e-3f);
}

// The nearest place to (3, 0, 7) is z = 7, and 7 / 10 = 0.7; the sideways distance plays no part.
// A position before the start gives 0, not a negative percent.
TEST_F(Splines, ProjectFindsTheNearestPlace) {
  Points({{0, 0, 0}, {0, 0, 10}});
  EXPECT_NEAR(spline->Project({3, 0, 7}), 0.7f, 1e-3f);
  EXPECT_NEAR(spline->Project({0, 0, -5}), 0, 1e-5f);
}

// Covers no points at all and then a single one, where any percent has only that point to return.
TEST_F(Splines, FewerThanTwoPointsHaveNoLength) {
  EXPECT_EQ(spline->length(), 0);
  Points({{1, 2, 3}});
  EXPECT_EQ(spline->length(), 0);
  EXPECT_EQ(spline->Evaluate(0.5f).position, Vector3(1, 2, 3));
}

}  // namespace
