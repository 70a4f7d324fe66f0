// Collect controllers on a carrier: each behaviour (collect, generate,
// stack) with its currency credit, the type filter, a full stack, and every
// piece credited exactly once.
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "game/arcade/CollectibleCollectController.h"
#include "game/arcade/CollectibleTriggerController.h"
#include "game/arcade/ResourceCollectController.h"
#include "game/arcade/ResourceGenerator.h"
#include "game/arcade/ResourceStackController.h"
#include "tests/game/arcade/ArcadeFixture.h"

using namespace engine;

namespace {

// A generated piece arrives when the test says so, or at once.
class InstantAnimation : public GeneratorAnimation {
 public:
  // Counts the pieces sent through the animation, so a test can tell how many portions a burst was
  // split into.
  int animated = 0;
  Promise<> Animate(const GeneratorAnimationData&) override {
    ++animated;
    // An already resolved promise means that a portion arrives as soon as it is generated. Only
    // the generator's interval then spaces out the credits.
    return Promise<>::Resolved();
  }
};

// A carrier with a trigger, a pile and a generator, on which each test puts the collect
// controllers it needs. Pieces are placed within the trigger's radius of 1, and the balance and
// the pile are read after a number of frames.
class Collecting : public arcade_test::ArcadeTest {
 protected:
  SceneObject* carrier = nullptr;
  CollectibleTriggerController* trigger = nullptr;
  ResourceStackController* stack = nullptr;
  ResourceGenerator* generator = nullptr;
  InstantAnimation* arrival = Asset<InstantAnimation>();

  void SetUp() override {
    MakeEconomy();
    carrier = SceneObject::Create("Carrier");
    trigger = carrier->AddComponent<CollectibleTriggerController>();
    trigger->radius = 1;
    // -1 has every bit set, so the trigger accepts pieces on any layer and these tests do not
    // depend on layer setup.
    trigger->layerMask = -1;
    SceneObject* back = tw.world.CreateObject("Back", &carrier->transform());
    stack = carrier->AddComponent<ResourceStackController>();
    stack->stackContainer = &back->transform();
    SceneObject* t = Template("Generated Coin");
    generator = carrier->AddComponent<ResourceGenerator>();
    generator->templateItem = t->AddComponent<ResourceController>();
    generator->animation = arrival;
    generator->interval = 0.1f;
  }

  CollectibleCollectController* AddController(ResourceType* type, CollectBehaviourType behaviour,
                                              bool addToCurrency = true) {
    // The carrier is already active, so it is switched off while the controller is added and
    // wired. The controller then becomes active with its type, trigger and targets in place. Tests
    // may call this more than once for the same carrier.
    carrier->SetActive(false);
    auto* c = carrier->AddComponent<CollectibleCollectController>();
    c->resourceType = type;
    c->behaviour = behaviour;
    c->trigger = trigger;
    c->stack = stack;
    c->generator = generator;
    c->addToCurrency = addToCurrency;
    carrier->SetActive(true);
    return c;
  }
};

struct BehaviourCase {
  std::string name;
  CollectBehaviourType behaviour;
  bool addToCurrency;
  // Counted after the two frames in which the collectible is picked up.
  int framesToArrive;
  float credited;
  int stacked;
  bool pieceLeft;  // the piece object still exists once it has arrived
};

class EachBehaviour : public Collecting, public ::testing::WithParamInterface<BehaviourCase> {};

TEST_P(EachBehaviour, ACollectiblePieceIsTakenAndItsAmountCreditedOnArrival) {
  const BehaviourCase& c = GetParam();
  AddController(coin, c.behaviour, c.addToCurrency);
  CollectibleController* collectible = MakeCollectible(coin, 25, Vector3(0.3f, 0, 0));
  // A Ref turns false once its object is destroyed, which a plain pointer could not tell. The
  // collectible and its piece are watched separately because a stacked piece outlives its
  // collectible.
  Ref<ResourceController> piece = collectible->resource;
  Ref<CollectibleController> alive = collectible;
  // Two frames are enough for the trigger to take the collectible, but not for the full amount to
  // be credited.
  Frames(2);
  EXPECT_FALSE(alive);
  // Not all there yet (a generated burst credits its first portion at once).
  if (c.credited > 0) {
    EXPECT_LT(coins->Amount(), c.credited);
  }
  Frames(c.framesToArrive);
  EXPECT_FLOAT_EQ(coins->Amount(), c.credited);
  EXPECT_EQ(stack->Count(), c.stacked);
  EXPECT_EQ(static_cast<bool>(piece), c.pieceLeft);
  // Nothing is credited twice later on.
  Frames(60);
  // Another 60 frames give a late or repeated credit time to show up.
  EXPECT_FLOAT_EQ(coins->Amount(), c.credited);
}

// The frame counts cover each behaviour's way to arrival. For Generate, 50 frames span ten
// portions at 5 frames each, since 5 frames make up the 0.1 s interval.
INSTANTIATE_TEST_SUITE_P(
    Behaviours, EachBehaviour,
    ::testing::Values(BehaviourCase{"CollectPullsInThenDestroys", CollectBehaviourType::Collect, true, 32, 25, 0, false},
                      BehaviourCase{"CollectWithoutCredit", CollectBehaviourType::Collect, false, 32, 0, 0, false},
                      // Ten pieces of 2.5, one every 0.1 s.
                      BehaviourCase{"GenerateInPortions", CollectBehaviourType::Generate, true, 50, 25, 0, false},
                      BehaviourCase{"StackKeepsThePieceOnThePile", CollectBehaviourType::Stack, true, 17, 25, 1, true}),
    [](const ::testing::TestParamInfo<BehaviourCase>& info) { return info.param.name; });

TEST_F(Collecting, AGeneratedBurstCreditsEachPortionWhenItArrives) {
  AddController(coin, CollectBehaviourType::Generate);
  MakeCollectible(coin, 25, Vector3(0.3f, 0, 0));
  Frames(2);
  std::vector<float> balances;
  for (int i = 0; i < 10; ++i) {
    // The balance is read before stepping, so the first entry is the portion that came at once,
    // 2.5. Each further 5 frames bring one more, up to 25 at the tenth reading. A burst credited
    // in one go would show 25 from the start.
    balances.push_back(coins->Amount());
    Frames(5);
  }
  EXPECT_EQ(balances, (std::vector<float>{2.5f, 5, 7.5f, 10, 12.5f, 15, 17.5f, 20, 22.5f, 25}));
  EXPECT_EQ(arrival->animated, 10);
}

TEST_F(Collecting, EachTypeIsTakenOnlyByItsOwnController) {
  AddController(coin, CollectBehaviourType::Collect);
  AddController(gem, CollectBehaviourType::Stack);
  MakeCollectible(gem, 3, Vector3(0.3f, 0, 0));
  // Only the gem controller may react: 3 gems are credited, one piece lies on the pile and the
  // coins stay at 0.
  Frames(40);
  EXPECT_EQ(coins->Amount(), 0);
  EXPECT_FLOAT_EQ(gems->Amount(), 3);
  EXPECT_EQ(stack->Count(), 1);
}

TEST_F(Collecting, TwoControllersOfOneTypeCreditAPieceOnce) {
  AddController(coin, CollectBehaviourType::Collect);
  AddController(coin, CollectBehaviourType::Collect);
  MakeCollectible(coin, 4, Vector3(0.3f, 0, 0));
  // Both controllers listen to the same trigger and both want coins. Whichever claims the piece
  // first must shut the other out, or the balance would be 8.
  Frames(60);
  EXPECT_FLOAT_EQ(coins->Amount(), 4);
}

TEST_F(Collecting, AFullStackLeavesTheNextCollectibleOnTheGround) {
  stack->size = 2;
  AddController(coin, CollectBehaviourType::Stack);
  std::vector<Ref<CollectibleController>> lying;
  // The pieces lie at x = 0, 0.2 and 0.4, all within reach at the same time, so the pile's size of
  // 2 is the only reason for one to be left.
  for (int i = 0; i < 3; ++i) lying.push_back(MakeCollectible(coin, 1, Vector3(0.2f * static_cast<float>(i), 0, 0)));
  Frames(30);
  EXPECT_EQ(stack->Count(), 2);
  EXPECT_TRUE(stack->HasMaxItems());
  int left = 0;
  for (auto& c : lying) left += c ? 1 : 0;
  // Which of the three stays is not fixed, so the test counts the ones left and then looks for the
  // one that still exists.
  ASSERT_EQ(left, 1);
  for (auto& c : lying) {
    if (c) {
      // The refused piece must stay unmarked, so that it can still be taken when there is room
      // again.
      EXPECT_FALSE(c->Collected());
    }
  }
  EXPECT_FLOAT_EQ(coins->Amount(), 2);
}

TEST_F(Collecting, ACollectorDestroyedMidFlightStillCreditsThePiece) {
  auto* c = AddController(coin, CollectBehaviourType::Collect);
  MakeCollectible(coin, 6, Vector3(0.3f, 0, 0));
  Frames(3);
  // Only the controller is destroyed, while the piece is still on its way. The credit must not
  // depend on the controller being alive when the piece lands.
  Destroy(c);
  Frames(40);
  EXPECT_FLOAT_EQ(coins->Amount(), 6);
}

TEST_F(Collecting, APieceCollectedOnItsOwnObjectIsCreditedBeforeItGoes) {
  AddController(coin, CollectBehaviourType::Collect);
  SceneObject* obj = SceneObject::Create("Coin On Its Own");
  obj->transform().SetPosition(Vector3(0.2f, 0, 0));
  obj->SetActive(false);
  obj->AddComponent<SphereCollider>()->radius = 0.3f;
  auto* collectible = obj->AddComponent<CollectibleController>();
  collectible->collectDelay = 0;
  // The piece sits on the same object as its collectible. Destroying that object at pickup would
  // take the piece along before it was credited.
  collectible->resource = MakePiece(coin, 5, obj);
  obj->SetActive(true);
  Ref<SceneObject> alive = obj;
  Frames(3);
  // Still alive after pickup because the piece is in flight. The object may go only once the 5
  // coins are in.
  EXPECT_TRUE(alive);
  Frames(40);
  EXPECT_FLOAT_EQ(coins->Amount(), 5);
  EXPECT_FALSE(alive);
}

// For pieces handed straight to a controller, with no collectible or trigger involved. pieceLeft
// is true only for Stack, where the piece stays on the pile.
struct DirectCase {
  std::string name;
  CollectBehaviourType behaviour;
  bool pieceLeft;
};

class DirectPieces : public Collecting, public ::testing::WithParamInterface<DirectCase> {};

TEST_P(DirectPieces, APieceHandedOverIsTakenOnceAndCreditedOnce) {
  SceneObject* holder = SceneObject::Create("Holder");
  auto* c = holder->AddComponent<ResourceCollectController>();
  c->behaviour = GetParam().behaviour;
  c->stack = stack;
  c->generator = generator;
  c->addToCurrency = true;
  ResourceController* piece = MakePiece(coin, 8);
  Ref<ResourceController> alive = piece;
  EXPECT_TRUE(c->TryCollect(piece));
  // Offered again with no frame in between, while the first collection is still running. The
  // second call has to be refused, or the 8 coins would be credited twice.
  EXPECT_FALSE(c->TryCollect(piece));
  Frames(60);
  EXPECT_FLOAT_EQ(coins->Amount(), 8);
  EXPECT_EQ(static_cast<bool>(alive), GetParam().pieceLeft);
}

INSTANTIATE_TEST_SUITE_P(Behaviours, DirectPieces,
                         ::testing::Values(DirectCase{"Collect", CollectBehaviourType::Collect, false},
                                           DirectCase{"Generate", CollectBehaviourType::Generate, false},
                                           DirectCase{"Stack", CollectBehaviourType::Stack, true}),
                         [](const ::testing::TestParamInfo<DirectCase>& info) { return info.param.name; });

TEST_F(Collecting, AStackedPieceCanBeTakenAgainOnceItHasLanded) {
  SceneObject* holder = SceneObject::Create("Holder");
  auto* c = holder->AddComponent<ResourceCollectController>();
  c->behaviour = CollectBehaviourType::Stack;
  c->stack = stack;
  ResourceController* piece = MakePiece(coin, 1);
  c->TryCollect(piece);
  // The piece is claimed while it travels to the pile, which keeps other collectors off it.
  // Landing ends the claim, so that it can later be taken from the pile.
  EXPECT_TRUE(piece->Claimed());
  Frames(20);
  EXPECT_FALSE(piece->Claimed());
}

}  // namespace
