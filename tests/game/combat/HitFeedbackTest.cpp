// What a player sees of health: the bar above a fighter and the flash and
// knock-back of a hit.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/combat/DamageableController.h"
#include "game/combat/HealthBar.h"
#include "game/combat/HitReaction.h"
#include "tests/support/TestWorld.h"

namespace {

// Follows health changes to what is shown for them: the fill of a bar and the flash and push of a
// model. Both components sit below the damageable and react to its events, so the tests just call
// Damage or ResetHealth and read the picture. Objects with fields to fill in stay inactive until
// those are set.
class HitFeedback : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;

  DamageableController* MakeFighter(int health) {
    auto* obj = engine::SceneObject::Create("Fighter");
    obj->SetActive(false);
    auto* d = obj->AddComponent<DamageableController>();
    d->health = health;
    obj->SetActive(true);
    return d;
  }
};

TEST_F(HitFeedback, BarShowsTheShareLeftAndHidesAtDeath) {
  DamageableController* d = MakeFighter(4);
  auto* barObj = tw.world.CreateObject("Bar", &d->transform());
  barObj->SetActive(false);
  auto* bar = barObj->AddComponent<HealthBar>();
  auto* panel = tw.world.CreateObject("Panel", &barObj->transform());
  bar->fill = panel->AddComponent<engine::Image>();
  // The part that gets hidden is a child, not the bar's own object. The HealthBar therefore stays
  // active after death and can still hear the reset that shows the panel again.
  bar->bar = &panel->transform();
  barObj->SetActive(true);
  EXPECT_FLOAT_EQ(bar->fill->fillAmount(), 1.0f);
  d->Damage(1);
  // 3 of 4 left.
  EXPECT_FLOAT_EQ(bar->fill->fillAmount(), 0.75f);
  d->Damage(3);
  EXPECT_FALSE(panel->activeSelf());
  d->ResetHealth();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FLOAT_EQ(bar->fill->fillAmount(), 1.0f);
}

TEST_F(HitFeedback, DisabledBarStopsListening) {
  DamageableController* d = MakeFighter(4);
  auto* bar = tw.world.CreateObject("Bar", &d->transform())->AddComponent<HealthBar>();
  EXPECT_EQ(d->OnChange.listenerCount(), 1u);
  // Disabling must take the listener off the damageable again, or a disabled bar would go on being
  // called.
  bar->SetEnabled(false);
  EXPECT_EQ(d->OnChange.listenerCount(), 0u);
}

TEST_F(HitFeedback, HitFlashesAndKnocksBackThenEverythingReturns) {
  DamageableController* d = MakeFighter(10);
  auto* model = tw.world.CreateObject("Model", &d->transform());
  model->SetActive(false);
  auto material = std::make_unique<engine::Material>();
  material->SetMainColor({1, 0, 0, 1});
  model->AddComponent<engine::MeshRenderer>()->sharedMaterials.emplace_back(material.get());
  auto* reaction = model->AddComponent<HitReaction>();
  model->SetActive(true);
  // Fetched after activation, so this is the material the renderer really shows while the reaction
  // runs.
  engine::Material* shown = model->GetComponent<engine::MeshRenderer>()->materials()[0];

  // Neither call lowers the health: 0 takes nothing, and -2 heals a fighter that is already full.
  d->Damage(0);
  d->Damage(-2);
  EXPECT_EQ(reaction->hitsShown(), 0) << "no loss, nothing to show";
  d->Damage(2);
  EXPECT_EQ(reaction->hitsShown(), 1);
  EXPECT_EQ(shown->mainColor(), (engine::Color{1, 1, 1, 1}));
  // Still in the middle of the push. The further 0.3 seconds below make 0.4 in all, by which time
  // both colour and position must be back.
  tw.StepSeconds(0.1f);
  EXPECT_LT(model->transform().localPosition().z, -0.01f) << "pushed back along its back";
  tw.StepSeconds(0.3f);
  EXPECT_EQ(shown->mainColor(), (engine::Color{1, 0, 0, 1}));
  EXPECT_NEAR(model->transform().localPosition().z, 0, 1e-4f);
}

}  // namespace
