// The ribbon a trail is drawn as: two vertices per point, turned to the
// camera, narrowing and shading from head to tail.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/TrailRenderer.h"
#include "engine/render/TrailRibbon.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// A trail laid along +x, one point per frame at x = 0, 1, ..., count - 1.
class TrailRibbonTest : public ::testing::Test {
 protected:
  TrailRenderer* Lay(int count) {
    trail = SceneObject::Create("Trail")->AddComponent<TrailRenderer>();
    trail->time = 100;
    trail->startWidth = 1;
    trail->endWidth = 0;
    Gradient g;
    g.SetKeys({{Color::red(), 0}, {Color::blue(), 1}}, {{1, 0}, {0, 1}});
    trail->colorGradient = g;
    for (int i = 0; i < count; ++i) {
      trail->transform().SetPosition(Vector3(static_cast<float>(i), 0, 0));
      tw.Step(1);
    }
    return trail;
  }
  testing_support::TestWorld tw;
  TrailRenderer* trail = nullptr;
};

TEST_F(TrailRibbonTest, TooFewPointsMakeNoRibbon) {
  EXPECT_TRUE(TrailRibbon::Build(*Lay(1), Vector3(0, 10, 0)).empty());
  trail->Clear();
  EXPECT_TRUE(TrailRibbon::Build(*trail, Vector3(0, 10, 0)).empty());
}

TEST_F(TrailRibbonTest, EachPointGetsAPairAcrossTheTrailNarrowingAndShadingToTheTail) {
  Lay(5);
  ASSERT_EQ(trail->positionCount(), 5);
  // Seen from above, "across" is along z.
  std::vector<EffectVertex> v = TrailRibbon::Build(*trail, Vector3(2, 10, 0));
  ASSERT_EQ(v.size(), 10u);
  for (int i = 0; i < 5; ++i) {
    const Vector3 point(static_cast<float>(i), 0, 0);
    const Vector3 a = v[2 * i].position, b = v[2 * i + 1].position;
    EXPECT_EQ((a + b) * 0.5f, point) << "point " << i;
    const float t = (4 - i) / 4.0f;  // 0 at the head (the newest, last point)
    EXPECT_NEAR(b.z - a.z, 1 - t, 1e-5f) << "point " << i;
    EXPECT_NEAR(a.y, 0, 1e-5f);
    EXPECT_EQ(v[2 * i].color, trail->colorGradient.Evaluate(t));
    EXPECT_EQ(v[2 * i + 1].color, v[2 * i].color);
  }
  EXPECT_EQ(v[8].color, Color::red());
  EXPECT_NEAR(v[0].color.a, 0, 1e-5f);
}

TEST_F(TrailRibbonTest, TheRibbonTurnsToFaceACameraAtTheSide) {
  Lay(3);
  std::vector<EffectVertex> v = TrailRibbon::Build(*trail, Vector3(1, 0, -10));
  ASSERT_EQ(v.size(), 6u);
  // Seen from -z, "across" is vertical.
  const Vector3 across = v[5].position - v[4].position;
  EXPECT_NEAR(std::abs(across.y), 1, 1e-5f);
  EXPECT_NEAR(across.z, 0, 1e-5f);
}

TEST_F(TrailRibbonTest, SeenEndOnTheRibbonStaysFiniteAndKeepsItsWidth) {
  Lay(3);
  // The camera on the trail's own line: no direction is "across" to it.
  std::vector<EffectVertex> v = TrailRibbon::Build(*trail, Vector3(-10, 0, 0));
  ASSERT_EQ(v.size(), 6u);
  for (const EffectVertex& e : v) {
    EXPECT_TRUE(std::isfinite(e.position.x) && std::isfinite(e.position.y) && std::isfinite(e.position.z));
  }
  const Vector3 across = v[5].position - v[4].position;
  EXPECT_NEAR(across.magnitude(), 1, 1e-5f);
  EXPECT_NEAR(across.x, 0, 1e-5f);  // across the trail, not along it
}

}  // namespace
