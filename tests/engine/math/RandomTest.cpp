/*
 * Checks that the shared random generator replays from a seed and keeps its results in range.
 * Seeding comes first in each test, because the draws all advance common state.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Mixes the kinds of draw, so a replay also depends on each kind consuming the same amount of
// state: 20 rounds of 5 give 100 floats.
std::vector<float> Draw() {
  std::vector<float> out;
  for (int i = 0; i < 20; ++i) {
    out.push_back(Random::value());
    out.push_back(Random::Range(-5.0f, 5.0f));
    out.push_back(static_cast<float>(Random::Range(0, 100)));
    out.push_back(Random::insideUnitSphere().x);
    out.push_back(Random::rotation().w);
  }
  return out;
}

TEST(RandomTest, ReseedingReplaysTheSameSequence) {
  Random::Seed(1234);
  std::vector<float> first = Draw();
  Random::Seed(1234);
  EXPECT_EQ(Draw(), first);
  Random::Seed(1235);
  EXPECT_NE(Draw(), first);
}

TEST(RandomTest, ResultsStayInTheirRanges) {
  Random::Seed(7);
  bool sawMin = false, sawMax = false;
  for (int i = 0; i < 5000; ++i) {
    float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    // The integer range leaves out its upper end: -2 to 3 yields -2 up to 2, and both ends must
    // turn up.
    int n = Random::Range(-2, 3);
    ASSERT_GE(n, -2);
    ASSERT_LT(n, 3);
    sawMin |= n == -2;
    sawMax |= n == 2;
    float f = Random::Range(10.0f, 20.0f);
    ASSERT_GE(f, 10.0f);
    ASSERT_LE(f, 20.0f);
    ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
    ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f);
    ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
    Quaternion q = Random::rotation();
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
  }
  EXPECT_TRUE(sawMin && sawMax);
  EXPECT_EQ(Random::Range(5, 5), 5);
  // An empty or reversed range gives its first argument.
  EXPECT_EQ(Random::Range(5, 2), 5);
}

}  // namespace
}  // namespace engine
