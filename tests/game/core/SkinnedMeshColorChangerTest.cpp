// SkinnedMeshColorChanger: four colour tweens per material instance of every
// renderer below it.
#include <gtest/gtest.h>

#include "engine/render/MeshFilter.h"
#include "engine/tween/Tweens.h"
#include "game/core/SkinnedMeshColorChanger.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Builds small models from renderers that share up to three white materials, then checks how the
// colour changer finds the renderers and tweens their colours. The changer and its renderers are
// set up under an inactive model, and the first step after activation starts the tweens. Expected
// colours are read from each renderer's own material instances, while the shared materials must
// stay white. The fixture owns the shared materials; renderers are handed raw pointers to them.
class ColorChanger : public ::testing::Test {
 protected:
  ColorChanger() {
    for (int i = 0; i < 3; ++i) {
      auto m = std::make_unique<Material>();
      m->SetColor("_BaseColor", Color::white());
      shared.push_back(std::move(m));
    }
  }
  // Adds a child with the first materialCount shared materials. The count may not exceed three,
  // the number the constructor makes, since the index is not checked.
  template <class R>
  R* AddRenderer(SceneObject* parent, const std::string& name, int materialCount) {
    SceneObject* o = World::Current().CreateObject(name, &parent->transform());
    R* r = o->AddComponent<R>();
    for (int i = 0; i < materialCount; ++i) r->sharedMaterials.emplace_back(shared[i].get());
    return r;
  }
  testing_support::TestWorld tw;
  std::vector<std::unique_ptr<Material>> shared;
};

TEST_F(ColorChanger, TwoSkinnedMeshesOfThreeMaterialsStart24Tweens) {
  SceneObject* model = SceneObject::Create("Model");
  model->SetActive(false);
  auto* changer = model->AddComponent<SkinnedMeshColorChanger>();
  changer->mainColor = Color::red();
  AddRenderer<SkinnedMeshRenderer>(model, "Body", 3);
  AddRenderer<SkinnedMeshRenderer>(model, "Head", 3)->sceneObject().SetActive(false);  // inactive ones count too
  model->SetActive(true);
  // Counted after activation but before the step, so the difference holds just the tweens started
  // in that frame.
  std::size_t before = Tweens::System().activeCount();
  tw.Step();
  // Two renderers with three materials each and four colours per material give 2 * 3 * 4 = 24.
  EXPECT_EQ(Tweens::System().activeCount() - before, 24u);
  EXPECT_EQ(changer->skinnedMeshRenderers.size(), 2u);
  EXPECT_TRUE(changer->renderers.empty());
}

TEST_F(ColorChanger, TweensTheInstancesToTheToonColoursLeavingTheSharedMaterials) {
  SceneObject* model = SceneObject::Create("Model");
  model->SetActive(false);
  auto* changer = model->AddComponent<SkinnedMeshColorChanger>();
  changer->mainColor = Color::red();
  changer->highlightColor = Color::green();
  changer->shadowColor = Color::blue();
  changer->rimLightingColor = Color::yellow();
  changer->duration = 0.5f;
  MeshRenderer* r = AddRenderer<MeshRenderer>(model, "Prop", 1);
  model->SetActive(true);
  tw.Step();
  // About half of the 0.5 second duration has passed, so the base colour must lie strictly between
  // white and red.
  tw.StepSeconds(0.25f);
  Material* inst = r->materials()[0];
  EXPECT_NE(inst->GetColor("_BaseColor"), Color::red());
  EXPECT_NE(inst->GetColor("_BaseColor"), Color::white());
  // Together the two waits make 0.55 seconds, just past the duration, so every tween has reached
  // its end colour.
  tw.StepSeconds(0.3f);
  EXPECT_EQ(inst->GetColor("_BaseColor"), Color::red());
  EXPECT_EQ(inst->GetColor("_HColor"), Color::green());
  EXPECT_EQ(inst->GetColor("_SColor"), Color::blue());
  EXPECT_EQ(inst->GetColor("_RimColor"), Color::yellow());
  // The shared material keeps its white, so other users of it are not tinted.
  EXPECT_EQ(shared[0]->GetColor("_BaseColor"), Color::white());
}

TEST_F(ColorChanger, SkinnedRenderersComeBeforeMeshRenderers) {
  SceneObject* model = SceneObject::Create("Model");
  model->SetActive(false);
  auto* changer = model->AddComponent<SkinnedMeshColorChanger>();
  MeshRenderer* prop = AddRenderer<MeshRenderer>(model, "Prop", 1);
  AddRenderer<SkinnedMeshRenderer>(model, "Body", 1);
  model->SetActive(true);
  tw.Step();
  ASSERT_EQ(changer->renderers.size(), 1u);
  EXPECT_EQ(changer->renderers[0].get(), prop);
  // Material instances are made as the renderers are recoloured: the skinned
  // body's first, although the prop comes first below the model.
  ASSERT_EQ(changer->skinnedMeshRenderers.size(), 1u);
  // A lower instance id stands for a material made earlier, which turns the order of recolouring
  // into something that can be compared.
  EXPECT_LT(changer->skinnedMeshRenderers[0]->materials()[0]->instanceId(), prop->materials()[0]->instanceId());
  tw.StepSeconds(0.6f);
  // A later call retints with new colours.
  changer->ChangeColors(Color::cyan(), Color::cyan(), Color::cyan(), Color::cyan(), 0);
  // With 0 as the last argument the new colour is in place within two frames.
  tw.Step(2);
  EXPECT_EQ(prop->materials()[0]->GetColor("_BaseColor"), Color::cyan());
}

}  // namespace
