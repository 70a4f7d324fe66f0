// Gates: what passing one does to the weapon statistics, what shots do to
// its value and look, segments, prices and weapon swaps.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/platform/LogCapture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/arcade/InteractionActor.h"
#include "game/arcade/InteractionTrigger.h"
#include "game/core/GameManager.h"
#include "game/idle/CurrencyController.h"
#include "game/idle/CurrencyData.h"
#include "game/idle/IdleManager.h"
#include "game/runner/ChangeWeaponGateController.h"
#include "game/runner/GateValueController.h"
#include "game/runner/SegmentController.h"
#include "game/runner/UpgradeWeaponGateController.h"
#include "game/runner/WeaponsManager.h"
#include "tests/game/runner/RunnerFixture.h"
#include "tests/support/TestWorld.h"

namespace {

using GateType = UpgradeWeaponGateController::GateType;
using Operation = UpgradeWeaponGateController::Operation;

// A segment with gates of the given kind under it, a trigger on each gate
// and an actor to pass through them.
class GateScene : public ::testing::Test {
 protected:
  // Everything the tests create lives in this world; the raw pointers below just observe it. The
  // materials are owned by the fixture instead, and gates get plain pointers to them, so a test
  // can tell the look of a gate by pointer identity.
  testing_support::TestWorld tw;
  WeaponsManager* weapons = nullptr;
  engine::SceneObject* segmentObj = nullptr;
  InteractionActor* actor = nullptr;
  std::unique_ptr<engine::Material> good = std::make_unique<engine::Material>();
  std::unique_ptr<engine::Material> bad = std::make_unique<engine::Material>();

  void SetUp() override {
    weapons = engine::SceneObject::Create("Weapons")->AddComponent<WeaponsManager>();
    segmentObj = engine::SceneObject::Create("Segment");
    actor = engine::SceneObject::Create("Runner")->AddComponent<InteractionActor>();
    actor->actorType = InteractionActorType::Player;
  }

  // Being a child of the segment object is what lets the SegmentController list the gate later.
  // The trigger sits on the gate's own object because Pass() looks it up there. The animator has
  // to be wired by hand, since the tests read its parameters and states through gate->animator.
  template <class T>
  T* AddGate(const std::string& name) {
    engine::SceneObject* obj = engine::SceneObject::Create(name);
    obj->transform().SetParent(&segmentObj->transform(), false);
    auto* animator = obj->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(engine::AnimatorControllerLibrary::Load("Gate"));
    T* gate = obj->AddComponent<T>();
    gate->animator = animator;
    auto* trigger = obj->AddComponent<InteractionTrigger>();
    trigger->controller = gate;
    return gate;
  }

  // All fields are filled in before any frame is stepped, so the gate writes its texts and picks
  // its material from them when MakeSegment() steps. A UIModifier of 1 shows the value unscaled; a
  // test that wants another scale changes it between the two calls.
  UpgradeWeaponGateController* AddUpgrade(GateType type, Operation op, float value) {
    auto* gate = AddGate<UpgradeWeaponGateController>("Gate");
    gate->gateType = type;
    gate->operation = op;
    gate->value = value;
    gate->UIModifier = 1;
    gate->positiveMaterials = {good.get()};
    gate->negativeMaterials = {bad.get()};
    gate->number = AddText(gate, "Number");
    gate->descrition = AddText(gate, "Name");
    gate->gateRenderer = gate->sceneObject().template AddComponent<engine::MeshRenderer>();
    return gate;
  }

  static engine::Text* AddText(GateController* gate, const char* name) {
    engine::SceneObject* obj = engine::SceneObject::Create(name);
    obj->transform().SetParent(&gate->transform(), false);
    return obj->AddComponent<engine::Text>();
  }

  // Call this after the last gate has been added: the segment collects its gates when it is made,
  // and one that cannot be found then is not disabled along with the others. The step lets the
  // gates and the segment start before a test touches them.
  SegmentController* MakeSegment() {
    auto* segment = segmentObj->AddComponent<SegmentController>();
    tw.Step();
    return segment;
  }

  // The actor walks into the gate's volume; the gate acts in the next frame.
  void Pass(GateController* gate) {
    // The entry is reported to the trigger directly, so no colliders or physics are needed. The
    // call alone changes nothing a test may rely on; the effect is there after the step.
    gate->GetComponent<InteractionTrigger>()->EnableInteraction(*actor);
    tw.Step();
  }
};

// One gate of value 2, passed once on fresh statistics. Sum and Subtract are expected to move the
// addition and leave the multiplier at 1; Mult and Divide move the multiplier and leave the
// addition at 0.
struct EffectCase {
  const char* name;
  GateType type;
  Operation op;
  float addition, multiplier;  // of the touched statistic after a gate of value 2
  const char* trigger;
};

class GateEffect : public GateScene, public ::testing::WithParamInterface<EffectCase> {};

// ApplyEffect() is called without a trigger or a frame, so this covers the effect itself, apart
// from payment and interaction. All three statistics are checked, which catches a gate that writes
// to the wrong one as well as one that does nothing.
TEST_P(GateEffect, ChangesItsStatisticAndRaisesValueChange) {
  const EffectCase& c = GetParam();
  auto* gate = AddUpgrade(c.type, c.op, 2);
  MakeSegment();
  int changes = 0;
  weapons->OnValueChange.Add([&] { ++changes; });
  gate->ApplyEffect();
  // The order of both arrays must follow the values of GateType, because the loop compares its
  // index with the cast type: Damage is 0, FireRate 1 and Range 2.
  const float add[] = {weapons->WeaponGlobalDamage, weapons->WeaponGlobalFireRate, weapons->WeaponGlobalRange};
  const float mult[] = {weapons->WeaponGlobalDamageMultiplier, weapons->WeaponGlobalFireRateMultiplier,
                        weapons->WeaponGlobalRangeMultiplier};
  for (int t = 0; t < 3; ++t) {
    const bool touched = t == static_cast<int>(c.type);
    EXPECT_FLOAT_EQ(add[t], touched ? c.addition : 0) << "statistic " << t;
    EXPECT_FLOAT_EQ(mult[t], touched ? c.multiplier : 1) << "statistic " << t;
  }
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(gate->gateEnabled);
  auto* animator = gate->animator.get();
  // Both parameters are read before another frame is stepped, while the one just set is still to
  // be seen. Exactly one of the two may be set, or the gate would be told to play both animations.
  EXPECT_TRUE(animator->GetBool(c.trigger));
  EXPECT_FALSE(animator->GetBool(std::string(c.trigger) == "UP" ? "DOWN" : "UP"));
}

// Every statistic is paired with every operation. With a value of 2, Subtract gives 0 - 2 = -2 and
// Divide gives 1 / 2 = 0.5. Good operations set "UP", the ones that make the weapon worse set
// "DOWN".
INSTANTIATE_TEST_SUITE_P(
    Cases, GateEffect,
    ::testing::Values(EffectCase{"DamageSum", GateType::Damage, Operation::Sum, 2, 1, "UP"},
                      EffectCase{"DamageSubtract", GateType::Damage, Operation::Subtract, -2, 1, "DOWN"},
                      EffectCase{"DamageMult", GateType::Damage, Operation::Mult, 0, 2, "UP"},
                      EffectCase{"DamageDivide", GateType::Damage, Operation::Divide, 0, 0.5f, "DOWN"},
                      EffectCase{"FireRateSum", GateType::FireRate, Operation::Sum, 2, 1, "UP"},
                      EffectCase{"FireRateSubtract", GateType::FireRate, Operation::Subtract, -2, 1, "DOWN"},
                      EffectCase{"FireRateMult", GateType::FireRate, Operation::Mult, 0, 2, "UP"},
                      EffectCase{"FireRateDivide", GateType::FireRate, Operation::Divide, 0, 0.5f, "DOWN"},
                      EffectCase{"RangeSum", GateType::Range, Operation::Sum, 2, 1, "UP"},
                      EffectCase{"RangeSubtract", GateType::Range, Operation::Subtract, -2, 1, "DOWN"},
                      EffectCase{"RangeMult", GateType::Range, Operation::Mult, 0, 2, "UP"},
                      EffectCase{"RangeDivide", GateType::Range, Operation::Divide, 0, 0.5f, "DOWN"}),
    [](const auto& info) { return std::string(info.param.name); });

// A Divide gate of value 1 hit for 1 holds 0 and is still a Divide gate, so passing it would
// divide the multiplier by zero. The statistic has to stay as it was, yet the pass counts in all
// other ways: the sibling is disabled, the animation plays and OnValueChange is raised once.
TEST_F(GateScene, DivideGateShotDownToZeroLeavesTheMultiplierButStillTakesItsTurn) {
  auto* gate = AddUpgrade(GateType::FireRate, Operation::Divide, 1);
  auto* sibling = AddUpgrade(GateType::Range, Operation::Sum, 1);
  MakeSegment();
  gate->IncreaseValue(1);
  // These are preconditions, hence ASSERT: if the shot had turned the gate into a Mult gate, the
  // checks after the pass would say nothing about dividing by zero.
  ASSERT_EQ(gate->value, 0);
  ASSERT_EQ(gate->operation, Operation::Divide);
  int changes = 0;
  weapons->OnValueChange.Add([&] { ++changes; });
  Pass(gate);
  EXPECT_EQ(weapons->WeaponGlobalFireRateMultiplier, 1);
  // The multiplier alone could look right while the rate worked out from it is infinite or not a
  // number, so the rate the weapons really use is checked too.
  EXPECT_TRUE(std::isfinite(weapons->GetFireRate()));
  EXPECT_FALSE(sibling->gateEnabled);
  EXPECT_TRUE(gate->animator->IsInState("Down"));
  EXPECT_EQ(changes, 1);
}

// `start` and `hit` go in; `value`, `after` and `shown` are the gate's value, operation and text
// after that single shot. An empty `logged` means that neither of the two messages may appear.
struct ShotCase {
  const char* name;
  Operation op;
  float start, hit;
  float value;
  Operation after;
  const char* shown;
  bool positiveLook;  // the renderer holds the positive materials afterwards
  const char* logged;
};

class GateShot : public GateScene, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(GateShot, RaisesTheValueAndTurnsBadGatesGood) {
  const ShotCase& c = GetParam();
  auto* gate = AddUpgrade(GateType::Damage, c.op, c.start);
  MakeSegment();
  // The capture starts after the segment is made, so the counts below belong to the shot and not
  // to the set-up.
  engine::LogCapture log;
  gate->IncreaseValue(c.hit);
  EXPECT_FLOAT_EQ(gate->value, c.value);
  EXPECT_EQ(gate->operation, c.after);
  EXPECT_EQ(gate->number->text(), c.shown);
  // A gate that starts as Sum or Mult must hold the good material whatever happens, so the row's
  // positiveLook decides just for gates that start as Subtract or Divide.
  const bool positive = c.op == Operation::Sum || c.op == Operation::Mult || c.positiveLook;
  ASSERT_EQ(gate->gateRenderer->sharedMaterials.size(), 1u);
  EXPECT_EQ(gate->gateRenderer->sharedMaterials[0].get(), positive ? good.get() : bad.get());
  // Exact counts are compared, so a message logged twice fails as surely as a missing one. Sum and
  // Subtract rows expect zero of both.
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "changed mult"), std::string(c.logged) == "changed mult" ? 1u : 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "changed div"), std::string(c.logged) == "changed div" ? 1u : 0u);
}

// A shot works against a bad gate's value and what is left over carries across: Subtract 1 hit for
// 1.5 becomes Sum 0.5. Subtract turns on reaching zero, Divide only below it. Sums are shown
// rounded, halves away from zero, so 2.5 reads "+3"; Divide keeps its fraction. The literals are
// split after the hex escapes because a digit or letter a-f that follows would be read as part of
// the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, GateShot,
    ::testing::Values(
        ShotCase{"SumGrows", Operation::Sum, 2, 1, 3, Operation::Sum, "+3", true, ""},
        ShotCase{"SumRoundsHalfAway", Operation::Sum, 2, 0.5f, 2.5f, Operation::Sum, "+3", true, ""},
        ShotCase{"SubtractShrinks", Operation::Subtract, 3, 1, 2, Operation::Subtract, "-2", false, ""},
        ShotCase{"SubtractTurnsAtZero", Operation::Subtract, 1, 1, 0, Operation::Sum, "+0", true, ""},
        ShotCase{"SubtractPastZero", Operation::Subtract, 1, 1.5f, 0.5f, Operation::Sum, "+1", true, ""},
        ShotCase{"MultGrows", Operation::Mult, 2, 1, 3, Operation::Mult, "x3", true, "changed mult"},
        ShotCase{"DivideShrinksUnrounded", Operation::Divide, 2, 0.5f, 1.5f, Operation::Divide, "\xC3\xB7" "1.5", false,
                 "changed div"},
        ShotCase{"DivideStaysAtZero", Operation::Divide, 1, 1, 0, Operation::Divide, "\xC3\xB7" "0", false,
                 "changed div"},
        ShotCase{"DivideTurnsBelowZero", Operation::Divide, 0, 1, 1, Operation::Mult, "x1", true, "changed div"}),
    [](const auto& info) { return std::string(info.param.name); });

// The third shot brings the value from 3 to 0 and turns the gate. The two shots after it check
// that the same hits now make the value grow instead of shrinking it again.
TEST_F(GateScene, SubtractGateShotThreeTimesBecomesAGoodGate) {
  auto* gate = AddUpgrade(GateType::Damage, Operation::Subtract, 3);
  MakeSegment();
  const char* shown[] = {"-2", "-1", "+0", "+1", "+2"};
  for (const char* text : shown) {
    gate->IncreaseValue(1);
    EXPECT_EQ(gate->number->text(), text);
  }
  EXPECT_EQ(gate->operation, Operation::Sum);
}

// `value` is what the gate applies and `modifier` scales it for display alone, so a gate that adds
// 0.25 can be shown as a percentage.
struct SetUpCase {
  const char* name;
  GateType type;
  Operation op;
  float value, modifier;
  const char* number;
  const char* description;
};

class GateSetUp : public GateScene, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(GateSetUp, WritesTheSignedNumberAndTheStatistic) {
  const SetUpCase& c = GetParam();
  auto* gate = AddUpgrade(c.type, c.op, c.value);
  // This has to come before MakeSegment(), whose step makes the gate write its number. No shot
  // follows that would refresh the text.
  gate->UIModifier = c.modifier;
  MakeSegment();
  EXPECT_EQ(gate->number->text(), c.number);
  EXPECT_EQ(gate->descrition->text(), c.description);
}

// The first row multiplies 0.25 by 100 and shows "+25". A Subtract gate stores a positive 3 and
// gets its minus from the operation. The Mult row keeps its fraction, 1.5, rather than rounding it
// as a sum would.
INSTANTIATE_TEST_SUITE_P(
    Cases, GateSetUp,
    ::testing::Values(SetUpCase{"FireRatePercent", GateType::FireRate, Operation::Sum, 0.25f, 100, "+25", "Fire Rate"},
                      SetUpCase{"DamageMinus", GateType::Damage, Operation::Subtract, 3, 1, "-3", "Damage"},
                      SetUpCase{"RangeTimes", GateType::Range, Operation::Mult, 1.5f, 1, "x1.5", "Range"},
                      SetUpCase{"RangeDivided", GateType::Range, Operation::Divide, 2, 1, "\xC3\xB7" "2", "Range"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both gates add to the same statistic with different values, so the total tells which one acted:
// 2 after the left gate, 7 if the right one still worked, 4 if the left one applied twice.
TEST_F(GateScene, PassingOneGateOfASegmentDisablesItsSiblings) {
  auto* left = AddUpgrade(GateType::Range, Operation::Sum, 2);
  auto* right = AddUpgrade(GateType::Range, Operation::Sum, 5);
  SegmentController* segment = MakeSegment();
  ASSERT_EQ(segment->Gates().size(), 2u);
  Pass(left);
  EXPECT_FLOAT_EQ(weapons->WeaponGlobalRange, 2);
  tw.Step(2);
  Pass(right);
  EXPECT_FLOAT_EQ(weapons->WeaponGlobalRange, 2) << "a sibling of a passed gate has no effect";
  EXPECT_FALSE(right->gateEnabled);
  tw.Step(2);
  Pass(left);
  EXPECT_FLOAT_EQ(weapons->WeaponGlobalRange, 2) << "a passed gate applies once";
}

// The gate is switched back on before the pass, so it is an active gate that keeps gateEnabled.
// That can only come from its absence from the list the segment made earlier, not from being
// inactive at the moment of the pass.
TEST_F(GateScene, GateInactiveWhenTheSegmentIsMadeIsNotInItsList) {
  auto* kept = AddUpgrade(GateType::Range, Operation::Sum, 2);
  auto* off = AddUpgrade(GateType::Range, Operation::Sum, 5);
  off->sceneObject().SetActive(false);
  SegmentController* segment = MakeSegment();
  ASSERT_EQ(segment->Gates().size(), 1u);
  off->sceneObject().SetActive(true);
  tw.Step();
  Pass(kept);
  EXPECT_TRUE(off->gateEnabled);
}

// The value part is a child with a trigger of its own, separate from the gate's. Its `gate` field
// is left unset here, so the controller has to find the gate above it before a shot can count.
TEST_F(GateScene, ShotsIntoTheValuePartAreEachCounted) {
  auto* gate = AddUpgrade(GateType::Damage, Operation::Sum, 0);
  engine::SceneObject* valueObj = engine::SceneObject::Create("Value");
  valueObj->transform().SetParent(&gate->transform(), false);
  auto* value = valueObj->AddComponent<GateValueController>();
  value->valueToIncrease = 1;
  auto* trigger = valueObj->AddComponent<InteractionTrigger>();
  trigger->controller = value;
  trigger->actorType = InteractionActorType::Bullet;
  MakeSegment();
  // Each shot is a new object with its own actor, as bullets are in play. Its type matches the one
  // the trigger was set to.
  auto shoot = [&] {
    auto* shot = engine::SceneObject::Create("Shot")->AddComponent<InteractionActor>();
    shot->actorType = InteractionActorType::Bullet;
    trigger->EnableInteraction(*shot);
    return shot;
  };
  InteractionActor* first = shoot();
  // Three frames pass with the shot still inside, and the value must stand at 1: a shot counts
  // once, not once a frame.
  tw.Step(3);
  EXPECT_FLOAT_EQ(gate->value, 1);
  // Destroyed inside the volume: it never leaves it.
  engine::Destroy(&first->sceneObject());
  // The destruction gets a frame to take effect before the next shot arrives. The test below
  // covers the case without that frame.
  tw.Step();
  shoot();
  tw.Step(3);
  EXPECT_FLOAT_EQ(gate->value, 2) << "the shot after one that died inside must count";
  // The second shot may or may not still be listed. Two entries would mean that the destroyed one
  // was kept.
  EXPECT_TRUE(trigger->actors().empty() || trigger->actors().size() == 1);
}

// The first shot is destroyed at once and the second enters with no frame between them, so the
// trigger gets no update in which to notice the loss. It must work out on entry that its former
// actor is gone, otherwise the second shot is turned away.
TEST_F(GateScene, ShotArrivingInTheFrameItsPredecessorDiedIsCounted) {
  auto* gate = AddUpgrade(GateType::Damage, Operation::Sum, 0);
  auto* value = gate->sceneObject().AddComponent<GateValueController>();
  value->valueToIncrease = 1;
  value->gate = gate;
  auto* trigger = engine::SceneObject::Create("Value")->AddComponent<InteractionTrigger>();
  trigger->controller = value;
  MakeSegment();
  auto* first = engine::SceneObject::Create("Shot")->AddComponent<InteractionActor>();
  trigger->EnableInteraction(*first);
  tw.Step(3);
  engine::DestroyImmediate(&first->sceneObject());
  auto* second = engine::SceneObject::Create("Shot")->AddComponent<InteractionActor>();
  ASSERT_TRUE(trigger->CanInteractWith(*second));
  trigger->EnableInteraction(*second);
  tw.Step(2);
  EXPECT_FLOAT_EQ(gate->value, 2);
}

// `currency` says whether the price names a currency and `controller` whether the scene holds a
// balance of it. `balanceAfter` is compared only where there is a controller.
struct PriceCase {
  const char* name;
  bool currency;
  bool controller;
  float balance, price;
  bool paid;
  float balanceAfter;
};

class GatePrice : public GateScene, public ::testing::WithParamInterface<PriceCase> {};

// The price is tested twice: first TryPayGate() by itself, for its answer and the balance it
// leaves, then a full pass, for the effect that hangs on that answer.
TEST_P(GatePrice, PaysWhenItCanAndOtherwiseHasNoEffect) {
  const PriceCase& c = GetParam();
  auto coinsData = std::make_unique<IdleFramework::CurrencyData>();
  IdleFramework::CurrencyController* coins = nullptr;
  auto* gate = AddUpgrade(GateType::Range, Operation::Sum, 3);
  if (c.currency) gate->amount = IdleFramework::CurrencyAmount(coinsData.get());
  gate->amount.value = c.price;
  tw.world.BeginBatch();
  if (c.controller) {
    coins = engine::SceneObject::Create("Coins")->AddComponent<IdleFramework::CurrencyController>();
    coins->id = "coins";
    coins->currencyData = coinsData.get();
    coins->amount = c.balance;
    auto* manager = engine::SceneObject::Create("Idle")->AddComponent<IdleFramework::IdleManager>();
    manager->currencies = {coins};
  }
  tw.world.EndBatch();
  MakeSegment();
  EXPECT_EQ(gate->TryPayGate(), c.paid);
  if (coins) EXPECT_FLOAT_EQ(coins->Amount(), c.balanceAfter);
  tw.Step();
  // The direct payment above has already taken the coins, so gate, statistic and balance are put
  // back. Without the refill the "WholeBalance" row would enter the pass with 0 coins and could
  // not pay its 4 again.
  gate->gateEnabled = true;
  weapons->WeaponGlobalRange = 0;
  if (coins) coins->SetAmount(c.balance);
  Pass(gate);
  EXPECT_FLOAT_EQ(weapons->WeaponGlobalRange, c.paid ? 3 : 0);
  EXPECT_EQ(gate->gateEnabled, !c.paid) << "an unpaid gate stays enabled";
}

// A price equal to the balance is affordable and leaves 0. A failed payment takes nothing, so 3
// coins stay 3. A price of 0 needs no currency at all, while a price in a currency nobody holds
// cannot be paid.
INSTANTIATE_TEST_SUITE_P(Cases, GatePrice,
                         ::testing::Values(PriceCase{"Free", false, false, 0, 0, true, 0},
                                           PriceCase{"Affordable", true, true, 10, 4, true, 6},
                                           PriceCase{"WholeBalance", true, true, 4, 4, true, 0},
                                           PriceCase{"TooDear", true, true, 3, 4, false, 3},
                                           PriceCase{"NoControllerInTheScene", true, false, 0, 4, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fixture's guns stand in the order of the list given to it, so guns[1] is the slingshot. The
// swap has to switch the old gun's object off as well as the new one's on, or both would be seen
// at once.
TEST(WeaponGate, HandsTheShooterTheWeaponAndDisablesTheSegment) {
  testing_support::TestWorld tw;
  runner_testing::ShooterFixture f({WeaponType::Pistol, WeaponType::Slingshot});
  engine::SceneObject* segment = engine::SceneObject::Create("Segment");
  // These gates carry no trigger and no animator; ApplyEffect() is called directly and has to
  // manage without them.
  auto add = [&](WeaponType type) {
    engine::SceneObject* obj = engine::SceneObject::Create("Gate");
    obj->transform().SetParent(&segment->transform(), false);
    auto* gate = obj->AddComponent<ChangeWeaponGateController>();
    gate->weaponType = type;
    return gate;
  };
  auto* toSling = add(WeaponType::Slingshot);
  auto* other = add(WeaponType::MachineGun);
  segment->AddComponent<SegmentController>();
  tw.Step();
  toSling->ApplyEffect();
  EXPECT_EQ(f.runner->CurrentWeapon(), f.guns[1]);
  EXPECT_TRUE(f.guns[1]->sceneObject().activeSelf());
  EXPECT_FALSE(f.guns[0]->sceneObject().activeSelf());
  EXPECT_FALSE(other->gateEnabled);
}

// The player here is a plain runner that cannot take a weapon. The gate must not fail on it or
// replace it, and it still counts as passed, so that it cannot be entered again.
TEST(WeaponGate, RunnerWithoutWeaponsIsLeftAsItIs) {
  testing_support::TestWorld tw;
  auto* game = engine::SceneObject::Create("Game")->AddComponent<GameManager>();
  auto* plain = engine::SceneObject::Create("Runner")->AddComponent<RunnerPlayerController>();
  game->Player = plain;
  engine::SceneObject* segment = engine::SceneObject::Create("Segment");
  engine::SceneObject* obj = engine::SceneObject::Create("Gate");
  obj->transform().SetParent(&segment->transform(), false);
  auto* gate = obj->AddComponent<ChangeWeaponGateController>();
  gate->weaponType = WeaponType::MachineGun;
  segment->AddComponent<SegmentController>();
  tw.Step();
  gate->ApplyEffect();
  EXPECT_FALSE(gate->gateEnabled);
  EXPECT_EQ(game->Player.get(), plain);
}

}  // namespace
