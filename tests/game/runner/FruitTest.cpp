// The fruit finale: bands counted on the label, the squeeze per band, the
// burst after the last squeeze, which shots a fruit uses up, and drops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Spawner.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/arcade/CollectibleController.h"
#include "game/arcade/InteractionActor.h"
#include "game/arcade/InteractionTrigger.h"
#include "game/runner/DropController.h"
#include "game/runner/FruitController.h"
#include "game/runner/FruitInteractionController.h"
#include "game/runner/ObstacleController.h"
#include "game/runner/RubberAnimationController.h"
#include "game/runner/RubberController.h"
#include "game/runner/RubberProjectileController.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestWorld.h"

namespace {

engine::SceneObject* Child(engine::SceneObject* parent, const char* name) {
  engine::SceneObject* obj = engine::SceneObject::Create(name);
  obj->transform().SetParent(&parent->transform(), false);
  return obj;
}

// Each test must call MakeFruit first, because the raw pointers are null until then. They don't
// own their objects: the fruit destroys itself some time after bursting, and `fruit` must not be
// used after that.
class FruitScene : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  std::unique_ptr<engine::Material> red = std::make_unique<engine::Material>();
  FruitController* fruit = nullptr;
  engine::SceneObject* obstacle = nullptr;
  engine::Text* label = nullptr;

  // Builds a small fruit by hand with every part FruitController refers to. `needed` is both the
  // starting number on the label and the divisor of `maxDeformation`, so 4 bands with the default
  // of 100 squeeze by 25 each.
  void MakeFruit(float needed, float maxDeformation = 100) {
    engine::SceneObject* root = engine::SceneObject::Create("Fruit");
    // The root stays inactive until all references are wired and is switched on at the end, so
    // that no component starts on a half-built fruit.
    root->SetActive(false);
    fruit = root->AddComponent<FruitController>();
    fruit->rubbersNeeded = needed;
    fruit->maxDeformation = maxDeformation;
    engine::SceneObject* model = Child(root, "Model");
    fruit->fruitModel = &model->transform();
    engine::SceneObject* body = Child(model, "Body");
    body->AddComponent<engine::SkinnedMeshRenderer>();
    fruit->fruit = &body->transform();
    engine::SceneObject* ui = Child(root, "Label");
    label = ui->AddComponent<engine::Text>();
    fruit->fruitUI = &ui->transform();
    fruit->numberTxt = label;
    engine::SceneObject* burst = Child(root, "Burst");
    // Hidden from the start, so that finding it active later shows the burst took place.
    burst->SetActive(false);
    fruit->fruitExplosion = &burst->transform();
    obstacle = Child(root, "Obstacle");
    obstacle->AddComponent<ObstacleController>();
    engine::SceneObject* band = Child(root, "Band");
    // This band is the pattern assigned to `rubberPrefab`, not one of the bands being worn, so it
    // stays hidden and isn't counted.
    band->SetActive(false);
    band->AddComponent<RubberAnimationController>();
    auto* rubber = band->AddComponent<RubberController>();
    rubber->animationController = band->GetComponent<RubberAnimationController>();
    rubber->skinnedMeshRenderer = band->AddComponent<engine::SkinnedMeshRenderer>();
    fruit->rubberPrefab = rubber;
    auto* interaction = root->AddComponent<FruitInteractionController>();
    auto* trigger = root->AddComponent<InteractionTrigger>();
    // Minus one has every bit set, so a mask test against it lets each actor type through.
    trigger->actorType = static_cast<InteractionActorType>(-1);
    trigger->controller = interaction;
    root->SetActive(true);
    // One frame lets the components start, so a test can read the label directly after MakeFruit.
    tw.Step();
  }

  // A band put on and snapped tight, with its squeeze played out.
  void AddBandAndSqueeze() {
    fruit->AddNewRubber(red.get());
    // The compress event is raised by hand on the newest band, because adding a band doesn't start
    // its squeeze. The extra 0.1 seconds below carries the clock safely past the end of the
    // squeeze.
    fruit->rubbers.back()->AnimationController()->OnCompressEvent();
    tw.StepSeconds(fruit->timeToSqueeze + 0.1f);
  }

  // The burst is read from the model being hidden. The fruit object itself lives on for
  // kGoneAfterBurst seconds, so this may only be asked before that time is up.
  bool Burst() const { return !fruit->fruitModel->sceneObject().activeSelf(); }
};

TEST_F(FruitScene, LabelCountsDownAndTheLastSqueezeBursts) {
  MakeFruit(3);
  EXPECT_EQ(label->text(), "3");
  AddBandAndSqueeze();
  EXPECT_EQ(label->text(), "2");
  AddBandAndSqueeze();
  EXPECT_EQ(label->text(), "1");
  // The third band is added without its compress event, to separate the two effects: the label
  // drops to 0 at once, while the burst has to wait for the squeeze.
  fruit->AddNewRubber(red.get());
  EXPECT_EQ(label->text(), "0");
  tw.Step(30);
  EXPECT_FALSE(Burst()) << "the last band alone does not burst the fruit";
  fruit->rubbers.back()->AnimationController()->OnCompressEvent();
  tw.StepSeconds(fruit->timeToSqueeze + 0.1f);
  EXPECT_TRUE(Burst());
  EXPECT_TRUE(fruit->fruitExplosion->sceneObject().activeSelf());
  EXPECT_FALSE(fruit->fruitUI->sceneObject().activeSelf());
  EXPECT_FALSE(obstacle->activeSelf()) << "the runner can pass";
  // The reference is taken while the fruit still exists and turns false once the object is
  // destroyed, which a raw pointer couldn't show.
  engine::Ref<engine::SceneObject> gone = &fruit->sceneObject();
  tw.StepSeconds(FruitController::kGoneAfterBurst + 0.1f);
  EXPECT_FALSE(gone);
}

TEST_F(FruitScene, EachBandSqueezesByItsShareAndLaterBandsSitLooser) {
  MakeFruit(4);
  AddBandAndSqueeze();
  AddBandAndSqueeze();
  // Two of four bands at 25 each give a target of 50.
  EXPECT_FLOAT_EQ(fruit->targetDeformation, 50);
  EXPECT_FLOAT_EQ(fruit->rubbers[0]->skinnedMeshRenderer->GetBlendShapeWeight(0), 50);
  // The second band ends one unit looser than the first, 49 against 50, although both follow the
  // same target.
  EXPECT_FLOAT_EQ(fruit->rubbers[1]->skinnedMeshRenderer->GetBlendShapeWeight(0), 49);
  const float body = fruit->skinnedMeshRenderer->GetBlendShapeWeight(0);
  // After the second squeeze the body must have passed the first band's share of 25 without going
  // beyond the target of 50.
  EXPECT_GT(body, 25);
  EXPECT_LE(body, 50);
  fruit->AddNewRubber(red.get());
  EXPECT_FLOAT_EQ(fruit->rubbers[2]->skinnedMeshRenderer->GetBlendShapeWeight(0), 50)
      << "a new band starts as tight as the fruit is";
}

TEST_F(FruitScene, EveryShakeStartsFromTheRestRotation) {
  // Ten bands are needed and only five are added, so the fruit never fills up during the test.
  MakeFruit(10);
  const engine::Quaternion rest = fruit->fruitModel->localRotation();
  for (int band = 1; band <= 5; ++band) {
    fruit->AddNewRubber(red.get());
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so 0.99999 allows a tilt of about
    // half a degree.
    EXPECT_GT(std::fabs(engine::Quaternion::Dot(fruit->fruitModel->localRotation(), rest)), 0.99999f)
        << "band " << band;
    tw.Step(2);  // mid-cycle: the model is tilted when the next band comes
  }
}

struct ShotCase {
  const char* name;
  bool band;        // a slingshot band rather than a plain bullet
  bool shot;        // a projectile at all (false: the runner)
  int bandsBefore;  // of 2 needed
  // Whether the actor's object is destroyed within the three frames after the interaction.
  bool usedUp;
  // The total on the fruit, including `bandsBefore`.
  int bandsAfter;
};

class FruitShot : public FruitScene, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(FruitShot, IsUsedUpOrLeftAlone) {
  const ShotCase& c = GetParam();
  MakeFruit(2);
  // These bands get no compress event, so even with both of the two needed the fruit is full but
  // hasn't burst, and can still be hit.
  for (int i = 0; i < c.bandsBefore; ++i) fruit->AddNewRubber(red.get());
  engine::SceneObject* obj = engine::SceneObject::Create("Actor");
  // `band` is looked at first, so `shot` only matters when it is false. With both false the object
  // carries nothing but the actor, which stands for the runner.
  if (c.band) {
    auto* rubber = obj->AddComponent<RubberProjectileController>();
    // With no speed the projectile stays where it is, so its fate depends on the interaction
    // alone.
    rubber->speed = 0;
    rubber->materials = {red.get()};
  } else if (c.shot) {
    obj->AddComponent<RunnerProjectileController>()->speed = 0;
  }
  auto* actor = obj->AddComponent<InteractionActor>();
  engine::Ref<engine::SceneObject> alive = obj;
  tw.Step();
  // The trigger is called directly, so the case doesn't depend on a physics contact taking place.
  fruit->GetComponent<InteractionTrigger>()->EnableInteraction(*actor);
  tw.Step(3);
  EXPECT_EQ(!alive, c.usedUp);
  EXPECT_EQ(fruit->CurrentNumOfRubbers(), c.bandsAfter);
}

// With two bands needed, the first takes the count from 0 to 1 and is used up, the second takes it
// to 2 but its object survives, and one arriving at 2 changes nothing. A bullet is destroyed
// without changing the count.
INSTANTIATE_TEST_SUITE_P(Cases, FruitShot,
                         ::testing::Values(ShotCase{"BandIsWrappedAndUsedUp", true, true, 0, true, 1},
                                           ShotCase{"LastBandStaysForItsFlight", true, true, 1, false, 2},
                                           ShotCase{"BandAtAFullFruitIsLeftAlone", true, true, 2, false, 2},
                                           ShotCase{"BulletAddsNoBandAndIsSwallowed", false, true, 0, true, 0},
                                           ShotCase{"RunnerIsNeverDestroyed", false, false, 0, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Drop, ThrowsEachCopyUpAndSkipsTheKickWithoutABody) {
  testing_support::TestWorld tw;
  for (bool withBody : {true, false}) {
    engine::SceneObject* coin = engine::SceneObject::Create("Coin");
    coin->SetActive(false);
    coin->AddComponent<CollectibleController>();
    // Without gravity the upward speed is still close to 10 when it is read a frame after the
    // drop.
    if (withBody) coin->AddComponent<engine::Rigidbody>()->useGravity = false;
    auto* drop = engine::SceneObject::Create("Drop")->AddComponent<DropController>();
    // The drop is placed far away along z, so its copies can be told from the coin they were made
    // from by position alone.
    drop->transform().SetPosition({0, 0, 100});
    drop->collectible = coin->GetComponent<CollectibleController>();
    drop->numCollectibles = 3;
    drop->Drop();
    tw.Step();
    int copies = 0;
    for (auto* c : engine::World::Current().FindObjectsOfType<CollectibleController>()) {
      if (!c || c->transform().position().z < 99) continue;
      ++copies;
      if (auto* body = c->GetComponent<engine::Rigidbody>()) {
        EXPECT_NEAR(body->velocity().y, 10, 0.5f);
        // The sideways kick may be up to 1 in either direction; the extra 0.01 is for rounding.
        EXPECT_LE(std::fabs(body->velocity().x), 1.01f);
      }
      // Copies are removed after counting, and the step after the loop lets that take effect.
      // Otherwise the round without a body would also find the three from the first round.
      engine::Destroy(&c->sceneObject());
    }
    EXPECT_EQ(copies, 3) << "with body " << withBody;
    tw.Step();
  }
}

// The widest reach across the vertical axis of a mesh's vertices within
// `height` of its middle, in the world units of `t`'s scale, at a squeeze weight.
float WaistRadius(const engine::Transform& t, float weight, float height = 0.06f) {
  // `height` is compared in mesh units, before any scaling, and a slice without vertices gives 0.
  // Only the x scale is applied to the result, so the measure holds for objects scaled equally
  // along x and z.
  auto mesh = t.GetComponent<engine::MeshFilter>()->mesh();
  float widest = 0;
  for (const engine::Vector3& v : mesh->BlendedVertices({weight}))
    if (std::fabs(v.y) < height) widest = std::max(widest, std::sqrt(v.x * v.x + v.z * v.z));
  return widest * t.lossyScale().x;
}

class ShippedFruit : public ::testing::TestWithParam<std::string> {
 protected:
  testing_support::TestWorld tw;
};

// A squeezed fruit pinches at its middle and its bands tighten with it,
// staying on the skin rather than sinking into the fruit.
TEST_P(ShippedFruit, PinchesAtTheBandAsTheBandTightens) {
  engine::SceneObject* copy = engine::Spawn(*engine::AssetDatabase::Get().LoadTemplate(GetParam()));
  auto* fruit = copy->GetComponent<FruitController>();
  // The later lines dereference all of these, so a template lacking one must stop the test here.
  ASSERT_TRUE(fruit && fruit->fruit && fruit->rubberPrefab);
  const engine::Transform& body = *fruit->fruit;
  // The ring is measured on the prefab itself, so no band has to be put on the fruit first.
  const engine::Transform& ring = *fruit->rubberPrefab->skinnedMeshRenderer->GetComponent<engine::Transform>();
  ASSERT_FALSE(body.GetComponent<engine::MeshFilter>()->mesh()->blendShapes.empty());
  ASSERT_FALSE(ring.GetComponent<engine::MeshFilter>()->mesh()->blendShapes.empty());
  // At full weight the waist must be at least a fifth narrower than at rest. The fruit is measured
  // in the default thin slice around its middle, while the band is given a height of 10 so that
  // its whole mesh counts.
  EXPECT_LT(WaistRadius(body, 100), 0.8f * WaistRadius(body, 0)) << "the fruit pinches";
  EXPECT_LT(WaistRadius(ring, 100, 10), 0.8f * WaistRadius(ring, 0, 10)) << "the band tightens";
  // Fruit and band are compared at the same weight, at rest, halfway and fully squeezed, because a
  // band that fits at both ends could still sink in between.
  for (float weight : {0.0f, 50.0f, 100.0f})
    EXPECT_GE(WaistRadius(ring, weight, 10), WaistRadius(body, weight)) << "the band stays on the skin at " << weight;
}

// The parameters are file paths, and gtest accepts only letters, digits and underscores in a case
// name, so the path can't serve as the name directly.
INSTANTIATE_TEST_SUITE_P(Templates, ShippedFruit,
                         ::testing::Values("templates/levels/parts/FruitOrange.json",
                                           "templates/levels/parts/FruitLemon.json",
                                           "templates/levels/parts/FruitWatermelon.json"),
                         [](const auto& info) { return testing_support::CaseName(info.param); });

}  // namespace
