// Materials: named properties, renderer instances, colour tweens.
#include <gtest/gtest.h>

#include "engine/render/MaterialTweens.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

TEST(MaterialTest, UnsetPropertiesReadTheirDefaultsAndTheMainColourPrefersBaseColour) {
  Material m;
  EXPECT_FALSE(m.HasProperty("_Color"));
  // Reading a property that was never set gives white for a colour and 0 for a float instead of
  // failing.
  EXPECT_EQ(m.GetColor("_Color"), Color::white());
  EXPECT_FLOAT_EQ(m.GetFloat("_IntersectionThresholdMax"), 0);
  m.SetColor("_Color", Color::red());
  m.SetFloat("_IntersectionThresholdMax", 2.5f);
  EXPECT_EQ(m.mainColor(), Color::red());
  m.SetColor("_BaseColor", Color::blue());
  EXPECT_EQ(m.mainColor(), Color::blue());
  // The setter follows the same preference as the getter: with _BaseColor present, green goes
  // there and _Color keeps its red.
  m.SetMainColor(Color::green());
  EXPECT_EQ(m.GetColor("_BaseColor"), Color::green());
  EXPECT_EQ(m.GetColor("_Color"), Color::red());
  EXPECT_FLOAT_EQ(m.GetFloat("_IntersectionThresholdMax"), 2.5f);
}

TEST(MaterialTest, InstancesChangeWithoutTouchingTheSharedMaterial) {
  testing_support::TestWorld tw;
  Material shared;
  shared.SetColor("_Color", Color::white());
  auto* a = SceneObject::Create("A")->AddComponent<MeshRenderer>();
  auto* b = SceneObject::Create("B")->AddComponent<MeshRenderer>();
  a->SetSharedMaterial(&shared);
  b->SetSharedMaterial(&shared);
  // Until material() is called, the renderer draws with the shared material itself, not a copy.
  EXPECT_EQ(a->MaterialForDrawing(0), &shared);
  // The first call to material() gives this renderer its own instance, which drawing then uses. b
  // never asks for one, so it stays on the shared material and keeps its white.
  a->material()->SetColor("_Color", Color::red());
  EXPECT_EQ(a->material(), a->materials()[0]);  // made once
  EXPECT_EQ(a->MaterialForDrawing(0)->GetColor("_Color"), Color::red());
  EXPECT_EQ(b->MaterialForDrawing(0)->GetColor("_Color"), Color::white());
  EXPECT_EQ(shared.GetColor("_Color"), Color::white());
}

TEST(MaterialTest, AColourTweenStopsWhenItsInstanceGoesWithTheRenderer) {
  testing_support::TestWorld tw;
  SceneObject* o = SceneObject::Create("A");
  auto* r = o->AddComponent<MeshRenderer>();
  Material* m = r->material();
  m->SetColor("_Color", Color::black());
  // The tween writes to an instance that belongs to the renderer, so it must end when the renderer
  // is destroyed rather than keep writing to it.
  auto t = MaterialTweens::ColorTo(*m, "_Color", Color::white(), 1);
  tw.StepSeconds(0.5f);
  Color mid = m->GetColor("_Color");
  // Halfway through the one-second tween only a wide range is checked, so the test does not depend
  // on an exact easing curve.
  EXPECT_GT(mid.r, 0.1f);
  EXPECT_LT(mid.r, 1);
  Destroy(o);
  tw.StepSeconds(1);
  EXPECT_FALSE(t->IsActive());
}

TEST(MaterialTest, BlendShapeWeightsGrowOnDemand) {
  testing_support::TestWorld tw;
  auto* r = SceneObject::Create("Fruit")->AddComponent<SkinnedMeshRenderer>();
  EXPECT_FLOAT_EQ(r->GetBlendShapeWeight(2), 0);
  // Setting index 2 grows the list to three entries, while reading past its end gives 0.
  r->SetBlendShapeWeight(2, 75);
  EXPECT_EQ(r->blendShapeWeights.size(), 3u);
  EXPECT_FLOAT_EQ(r->GetBlendShapeWeight(2), 75);
  // A negative index is ignored and must not resize the list.
  r->SetBlendShapeWeight(-1, 5);
  EXPECT_EQ(r->blendShapeWeights.size(), 3u);
}

}  // namespace
