// Particle quads: they face the camera at the particle's size and colour,
// come farthest first so blending stacks right, and fade at the end of life.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/render/ParticleBillboards.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"
#include "tests/support/CaseName.h"

using testing_support::CaseName;

using namespace engine;

namespace {

// A quad is drawn as two triangles, hence six vertices each. The index counts quads in drawing
// order, not particles in the order they were added.
Vector3 Center(const std::vector<EffectVertex>& v, std::size_t quad) {
  // Corners 0 and 2 of a quad are opposite each other.
  return (v[quad * 6].position + v[quad * 6 + 2].position) * 0.5f;
}

TEST(ParticleBillboardsTest, QuadsLieAcrossTheViewAtTheParticleSizeAndColour) {
  testing_support::TestWorld tw;
  auto* e = SceneObject::Create("Effect")->AddComponent<ParticleEffect>();
  // With no steady emission, the burst alone decides the count, so exactly 12 quads can be
  // expected.
  e->emissionRate = 0;
  e->burstCount = 12;
  e->startSize = 0.4f;
  e->startColor = Color(1, 0.5f, 0, 0.8f);
  // It started playing when added, before it had a burst to emit.
  e->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
  e->Play();
  tw.Step(1);
  // A camera turned about the vertical axis, so its axes are not the world's.
  const float s = std::sqrt(0.5f);
  // The right and up vectors have length one and are perpendicular, so the dot products below are
  // plain distances along the camera's axes.
  ParticleBillboards::View view{Vector3(-10, 3, -10), Vector3(s, 0, -s), Vector3(0, 1, 0)};
  const Vector3 facing = Vector3::Cross(view.right, view.up);
  ParticleBillboards b(view);
  b.Add(*e);
  ASSERT_EQ(b.count(), 12);
  std::vector<EffectVertex> v = b.Triangles();
  ASSERT_EQ(v.size(), 12u * 6);
  for (std::size_t q = 0; q < 12; ++q) {
    Vector3 c = Center(v, q);
    for (std::size_t k = 0; k < 6; ++k) {
      const EffectVertex& corner = v[q * 6 + k];
      Vector3 off = corner.position - c;
      // No offset along the facing direction means the quad is flat to the view. Each corner is
      // 0.2 from the centre along both axes, half the size of 0.4; the sign depends on the corner,
      // so the absolute value is compared.
      EXPECT_NEAR(Vector3::Dot(off, facing), 0, 1e-5f);
      EXPECT_NEAR(std::abs(Vector3::Dot(off, view.right)), 0.2f, 1e-5f);
      EXPECT_NEAR(std::abs(Vector3::Dot(off, view.up)), 0.2f, 1e-5f);
      // One frame into their life the particles are not fading yet, so the start colour is
      // expected with its alpha unchanged.
      EXPECT_EQ(corner.color, e->startColor);
    }
  }
}

TEST(ParticleBillboardsTest, ParticlesOfSeveralEffectsComeFarthestFirst) {
  testing_support::TestWorld tw;
  // The depths are deliberately out of order, so adding the effects one after another is not
  // enough: particles must be sorted across all of them.
  for (float z : {0.0f, 6.0f, 3.0f}) {
    auto* e = SceneObject::Create("Effect")->AddComponent<ParticleEffect>();
    e->transform().SetPosition(Vector3(0, 0, z));
    e->emissionRate = 30;
    e->startSpeed = 1;
  }
  tw.StepSeconds(0.5f);
  ParticleBillboards b({Vector3(0, 1, -5)});
  for (ParticleEffect* e : FindObjectsOfType<ParticleEffect>()) b.Add(*e);
  std::vector<EffectVertex> v = b.Triangles();
  // Three effects at 30 a second for half a second give about 45 particles. The loose bound keeps
  // the loop below from passing on too few quads.
  ASSERT_GT(b.count(), 20);
  float last = INFINITY;
  for (int q = 0; q < b.count(); ++q) {
    float d = Vector3::Distance(Center(v, q), Vector3(0, 1, -5));
    // The small allowance covers rounding, since the centre is worked out again from the corners.
    EXPECT_LE(d, last + 1e-4f) << "quad " << q;
    last = d;
  }
}

struct FadeCase {
  float age, lifetime, fade;
};
// GoogleTest finds this by its name and prints the case readably in a failure message.
void PrintTo(const FadeCase& c, std::ostream* os) { *os << "age " << c.age << " of " << c.lifetime; }

class ParticleFade : public ::testing::TestWithParam<FadeCase> {};

TEST_P(ParticleFade, OpaqueMostOfTheLifeThenFadingToNothing) {
  EXPECT_NEAR(ParticleBillboards::FadeAt(GetParam().age, GetParam().lifetime), GetParam().fade, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParticleFade,
                         ::testing::Values(FadeCase{0, 1, 1}, FadeCase{0.7f, 1, 1}, FadeCase{0.85f, 1, 0.5f},
                                           FadeCase{1, 1, 0}, FadeCase{3, 2, 0}, FadeCase{0, 0, 0}),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in case names,
                           // so a number such as 0.7 cannot be used as it stands.
                           return "Age" + CaseName(info.param.age) + "Of" + CaseName(info.param.lifetime);
                         });

}  // namespace
