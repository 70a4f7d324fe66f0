// Collectibles and the carrier's trigger: the collect delay, the registry,
// sensing every physics step and the hand-over to the trigger.
#include <string>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "game/arcade/CollectibleTriggerController.h"
#include "tests/game/arcade/ArcadeFixture.h"

using namespace engine;

namespace {

// Fixture for the carrier tests. googletest builds a fresh instance for each test, so both lists
// start empty. They hold one entry per event raised, in order, so repeats count and sizes can be
// compared with the number of physics steps.
class Collectibles : public arcade_test::ArcadeTest {
 protected:
  CollectibleTriggerController* trigger = nullptr;
  std::vector<CollectibleController*> intents;
  std::vector<CollectibleController*> collects;

  // Call it once per test: the intent listener compares the sender with the member, so a second
  // carrier would make events from the first one fail. A mask of -1 has every bit set and lets the
  // trigger sense all layers.
  void MakeCarrier(float radius = 1) {
    SceneObject* carrier = SceneObject::Create("Carrier");
    trigger = carrier->AddComponent<CollectibleTriggerController>();
    trigger->radius = radius;
    trigger->layerMask = -1;
    trigger->OnCollectIntent.Add([this](Object* sender, const CollectEventArgs& e) {
      EXPECT_EQ(sender, trigger);
      intents.push_back(e.collectible);
    });
    trigger->OnCollect.Add([this](Object*, const CollectEventArgs& e) { collects.push_back(e.collectible); });
  }
};

TEST_F(Collectibles, ADelayedCollectibleIsIgnoredUntilItsDelayIsOver) {
  MakeCarrier();
  // The last argument is the delay in seconds. A frame is 0.02 s, so 45 frames end at 0.9 s, still
  // waiting, and 10 more reach 1.1 s.
  auto* c = MakeCollectible(coin, 1, Vector3(0.5f, 0, 0), 1);
  Frames(45);  // 0.9 s
  EXPECT_FALSE(c->Interactable());
  EXPECT_TRUE(intents.empty());
  Frames(10);
  EXPECT_TRUE(c->Interactable());
  ASSERT_FALSE(intents.empty());
  EXPECT_EQ(intents[0], c);
}

TEST_F(Collectibles, SwitchedOffDuringItsDelayItIsCollectableOnceTheTimeHasPassed) {
  auto* c = MakeCollectible(coin, 1, Vector3(0, 0, 0), 1);
  Frames(10);
  c->sceneObject().SetActive(false);
  // Only 0.2 s pass while it is active and 1.2 s while it is off. It must be interactable right
  // after the switch, with no frame in between, so the delay cannot depend on updates of the
  // object itself.
  Frames(60);
  c->sceneObject().SetActive(true);
  EXPECT_TRUE(c->Interactable());

  auto* later = MakeCollectible(coin, 1, Vector3(0, 0, 0), 1);
  Frames(10);
  later->sceneObject().SetActive(false);
  Frames(10);
  later->sceneObject().SetActive(true);
  // Time spent off counts, but does not end the delay early: 10 + 10 + 25 frames are 0.9 s, and 6
  // more make 1.02 s.
  Frames(25);
  EXPECT_FALSE(later->Interactable());
  Frames(6);
  EXPECT_TRUE(later->Interactable());
}

TEST_F(Collectibles, ACollectibleIsCollectedOnce) {
  auto* c = MakeCollectible(coin, 1, Vector3(0, 0, 0));
  int raised = 0;
  c->OnCollect.Add([&](Object*, const CollectEventArgs&) { ++raised; });
  c->Collect(nullptr);
  c->Collect(nullptr);
  EXPECT_TRUE(c->Collected());
  EXPECT_EQ(raised, 1);
}

TEST_F(Collectibles, CollectAllCollectsEachRegisteredOneAndEmptiesTheRegistry) {
  std::vector<CollectibleController*> made = {MakeCollectible(coin, 1, Vector3(0, 0, 0)),
                                              MakeCollectible(coin, 1, Vector3(5, 0, 0), 3),
                                              MakeCollectible(gem, 1, Vector3(9, 0, 0))};
  // Collected before the listeners are attached, so it cannot add to the count; the two raises
  // come from the coins alone.
  made[2]->Collect(nullptr);
  int raised = 0;
  for (auto* c : made) c->OnCollect.Add([&](Object*, const CollectEventArgs&) { ++raised; });
  CollectibleController::CollectAll(nullptr);
  EXPECT_EQ(raised, 2);
  EXPECT_TRUE(CollectibleController::GetAllCollectibles().empty());
  // Coming back to life registers a collectible again, even one already collected. The other two
  // are not toggled and stay out.
  made[0]->sceneObject().SetActive(false);
  made[0]->sceneObject().SetActive(true);
  EXPECT_EQ(CollectibleController::GetAllCollectibles(), (std::vector<CollectibleController*>{made[0]}));
}

TEST_F(Collectibles, CollectAllSurvivesListenersThatDestroyAndSpawnCollectibles) {
  std::vector<CollectibleController*> made = {MakeCollectible(coin, 1, Vector3(0, 0, 0)),
                                              MakeCollectible(coin, 1, Vector3(2, 0, 0)),
                                              MakeCollectible(coin, 1, Vector3(4, 0, 0))};
  CollectibleController* spawned = nullptr;
  int raised = 0;
  for (auto* c : made)
    c->OnCollect.Add([&](Object* sender, const CollectEventArgs&) {
      ++raised;
      // Each collect switches its collectible off, and the first also
      // brings a new one into the world.
      static_cast<CollectibleController*>(sender)->sceneObject().SetActive(false);
      // The guard lets one spawn happen across the three calls. The new gem gets no listener, so
      // its being left alone shows in the Collected check below and not in the count.
      if (!spawned) spawned = MakeCollectible(gem, 1, Vector3(8, 0, 0));
    });
  // The listeners change the registry while the collectibles are being worked through. The three
  // present at the start must each be collected once, and the newcomer must wait for a later call.
  CollectibleController::CollectAll(nullptr);
  EXPECT_EQ(raised, 3);
  EXPECT_EQ(CollectibleController::GetAllCollectibles(), (std::vector<CollectibleController*>{spawned}));
  EXPECT_FALSE(spawned->Collected());
}

TEST_F(Collectibles, TheTriggerAnnouncesOnlyAvailableCollectiblesInItsRadius) {
  MakeCarrier(1);
  auto* near = MakeCollectible(coin, 1, Vector3(0.8f, 0, 0));
  auto* far = MakeCollectible(coin, 1, Vector3(3, 0, 0));
  auto* taken = MakeCollectible(coin, 1, Vector3(-0.5f, 0, 0));
  // It lies inside the radius but waits 5 s, while the test runs for 0.04 s.
  auto* waiting = MakeCollectible(coin, 1, Vector3(0, 0, 0.5f), 5);
  taken->Collect(nullptr);
  Frames(2);
  ASSERT_FALSE(intents.empty());
  for (auto* c : intents) {
    EXPECT_EQ(c, near);
    EXPECT_NE(c, far);
    EXPECT_NE(c, taken);
    EXPECT_NE(c, waiting);
  }
  // Not taken, so announced again on every physics step.
  EXPECT_EQ(intents.size(), 2u);
}

TEST_F(Collectibles, AtMostTenCollidersAreConsideredPerStep) {
  MakeCarrier(2);
  // The pieces sit from 0 to 1.3 along x, all inside the radius of 2, so the limit and not the
  // distance drops four of them.
  for (int i = 0; i < 14; ++i) MakeCollectible(coin, 1, Vector3(0.1f * static_cast<float>(i), 0, 0));
  Frames();
  EXPECT_EQ(intents.size(), 10u);
}

TEST_F(Collectibles, TheLayerMaskChoosesWhatIsSensed) {
  MakeCarrier(1);
  trigger->layerMask = 1 << 11;
  auto* other = MakeCollectible(coin, 1, Vector3(0.2f, 0, 0));
  auto* onLayer = MakeCollectible(coin, 1, Vector3(-0.2f, 0, 0));
  // The layer is changed while the object is off, so it is already on layer 11 when it comes back
  // to life.
  onLayer->sceneObject().SetActive(false);
  onLayer->sceneObject().SetLayer(11);
  onLayer->sceneObject().SetActive(true);
  Frames();
  EXPECT_EQ(intents, (std::vector<CollectibleController*>{onLayer}));
  (void)other;
}

TEST_F(Collectibles, TheTriggerTakesACollectibleOverAndAnnouncesTheCollectOnce) {
  MakeCarrier(1);
  auto* c = MakeCollectible(coin, 1, Vector3(0.2f, 0, 0));
  // Added after the recording listener from MakeCarrier. It takes the piece from inside the intent
  // event, so later steps find it collected and must not report it again.
  trigger->OnCollectIntent.Add([this](Object*, const CollectEventArgs& e) { trigger->Collect(e.collectible); });
  Frames(3);
  EXPECT_TRUE(c->Collected());
  EXPECT_EQ(collects, (std::vector<CollectibleController*>{c}));
  // The trigger let go of the collectible's event: a second raise by hand
  // reaches nobody through the trigger.
  c->OnCollect.Invoke(c, CollectEventArgs{});
  EXPECT_EQ(collects.size(), 1u);
}

}  // namespace
