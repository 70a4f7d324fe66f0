// Cost points: payments in whole portions, completion and the next cycle,
// the pay pad's growing steps, saving what is owed, and the upgrade point.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/arcade/CostProxyController.h"
#include "game/arcade/CostProxyPayController.h"
#include "game/arcade/InteractionActor.h"
#include "game/arcade/InteractionTrigger.h"
#include "game/arcade/UpgradeCostProxyController.h"
#include "game/idle/UpgradeController.h"
#include "game/save/SavedEntityData.h"
#include "tests/game/arcade/ArcadeFixture.h"

using namespace engine;
using IdleFramework::CurrencyAmount;

namespace {

// Fixture for points that charge coins and gems. The economy exists before a point is made,
// because prices name its currencies.
class CostPoints : public arcade_test::ArcadeTest {
 protected:
  void SetUp() override { MakeEconomy(); }

  // A cost point whose price is set before it comes to life.
  template <class C = CostProxyController>
  C* MakePoint(std::vector<CurrencyAmount> price, SceneObject* obj = nullptr) {
    // A given object is switched off too, so the component is added and filled in before it wakes.
    // Setting the price after activation would let the point start up without one.
    if (!obj) obj = SceneObject::Create("Cost Point");
    obj->SetActive(false);
    auto* c = obj->AddComponent<C>();
    c->prefix = "forge";
    c->costs = std::move(price);
    obj->SetActive(true);
    return c;
  }
};

// One row of the payment table. The owed list needs one entry per portion, because the test
// compares it whole with what it recorded.
struct PaymentCase {
  std::string name;
  float price, balance;
  std::vector<float> portions;
  std::vector<float> owedAfter;  // after each portion
  int completions;
  float balanceLeft;
};

class Payments : public CostPoints, public ::testing::WithParamInterface<PaymentCase> {};

// With a price of 100 and a balance of 250, portions of 40 and 50 leave 60 and then 10 owed. The
// 60 is cut to those 10, completes the cycle and puts 100 back on the bill. The 50 left over from
// that portion is not carried into the new cycle, so 150 coins remain.
TEST_P(Payments, EachPortionTakesWhatIsOwedAndHeldAndACompletionStartsOver) {
  const PaymentCase& c = GetParam();
  coins->SetAmount(c.balance);
  auto* point = MakePoint({Coins(c.price)});
  int completions = 0;
  point->OnComplete.Add([&](Object*, const EventArgs&) { ++completions; });
  std::vector<float> owed;
  for (float p : c.portions) {
    point->TryPayAmount(p);
    // Read straight after the payment, so a completing portion already shows the next cycle's full
    // price and not 0.
    owed.push_back(point->CurrentTotalCost());
  }
  EXPECT_EQ(owed, c.owedAfter);
  EXPECT_EQ(completions, c.completions);
  EXPECT_FLOAT_EQ(coins->Amount(), c.balanceLeft);
}

// Portions that are negative or not a number must leave both the debt and the balance alone. An
// infinite one is cut to the 10 owed and pays for a single cycle, taking the balance from 30 to
// 20.
INSTANTIATE_TEST_SUITE_P(
    Prices, Payments,
    ::testing::Values(
        PaymentCase{"GrowingPortionsThenTheLastPartialOne", 100, 250, {40, 50, 60}, {60, 10, 100}, 1, 150},
        PaymentCase{"TheBalanceRunsOut", 10, 4, {5, 5}, {6, 6}, 0, 0},
        PaymentCase{"TwoCyclesInARow", 10, 30, {10, 10, 5}, {10, 10, 5}, 2, 5},
        PaymentCase{"NegativePortionPaysNothing", 10, 30, {-5}, {10}, 0, 30},
        PaymentCase{"NotANumberPaysNothing", 10, 30, {std::numeric_limits<float>::quiet_NaN()}, {10}, 0, 30},
        PaymentCase{"InfinitePortionPaysWhatIsOwed", 10, 30, {std::numeric_limits<float>::infinity()}, {10}, 1, 20},
        PaymentCase{"NegativeBalancePaysNothing", 10, -5, {5}, {10}, 0, -5}),
    [](const ::testing::TestParamInfo<PaymentCase>& info) { return info.param.name; });

// The portion is a limit for each currency and is not shared out. Offered 10, the point takes the
// 5 gems owed and 10 of the 50 coins, 15 units together, which leaves 0 + 40 owed.
TEST_F(CostPoints, EveryOwedCurrencyIsOfferedTheWholePortion) {
  coins->SetAmount(100);
  gems->SetAmount(100);
  auto* point = MakePoint({Gems(5), Coins(50)});
  std::vector<float> spends;
  point->OnSpend.Add([&](Object*, const IdleFramework::CurrencyAmountEventArgs& e) {
    EXPECT_EQ(e.type, IdleFramework::CurrencyAmountEventArgs::EventType::Spend);
    spends.push_back(e.amount.value);
  });
  point->TryPayAmount(10);
  // Spends are raised in the order of the price list, gems first.
  EXPECT_EQ(spends, (std::vector<float>{5, 10}));
  EXPECT_FLOAT_EQ(gems->Amount(), 95);
  EXPECT_FLOAT_EQ(coins->Amount(), 90);
  EXPECT_FLOAT_EQ(point->CurrentTotalCost(), 40);
}

TEST_F(CostPoints, NothingCanBePaidWhenEveryOwedCurrencyIsEmpty) {
  auto* point = MakePoint({Coins(10), Gems(3)});
  EXPECT_FALSE(point->CanPayAnyAmount());
  // One gem out of the three owed is enough: the answer is about paying something, not about
  // finishing.
  gems->SetAmount(1);
  EXPECT_TRUE(point->CanPayAnyAmount());
}

TEST_F(CostPoints, TheCurrencyRefusesNegativeAndNonFiniteTakes) {
  coins->SetAmount(10);
  EXPECT_FALSE(coins->TryRemoveAmount(-3));
  EXPECT_FALSE(coins->TryRemoveAmount(std::numeric_limits<float>::infinity()));
  // Comparisons with NaN are false, so a guard that merely rejects amounts above the balance would
  // let it through.
  EXPECT_FALSE(coins->TryRemoveAmount(std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FLOAT_EQ(coins->Amount(), 10);
}

TEST_F(CostPoints, APartPaymentIsKeptAcrossALaunch) {
  coins->SetAmount(3);
  auto* point = MakePoint({Coins(10)});
  // The portion of 5 is cut to the 3 coins held, leaving 7 owed.
  point->TryPayAmount(5);
  EntitySaveSystem::SavedEntityData record;
  point->SaveState(record);
  // The key is built from the point's prefix and the currency. The default of -1 cannot be
  // mistaken for a saved debt, so a missing key fails the check.
  EXPECT_FLOAT_EQ(record.GetValue("forge_cost_coins_value", -1.0f), 7);

  // It has the same prefix and price as the first point, so it reads the same keys. Refreshing the
  // costs after loading must not put the full 10 back.
  auto* relaunched = MakePoint({Coins(10)});
  relaunched->LoadSavedState(record);
  relaunched->UpdateCosts();
  EXPECT_FLOAT_EQ(relaunched->CurrentTotalCost(), 7);
  // A new price starts over.
  relaunched->costs = {Coins(12)};
  // The 3 already paid belonged to the price of 10. With 12 asked, the debt is 12 and not 9.
  relaunched->UpdateCosts();
  EXPECT_FLOAT_EQ(relaunched->CurrentTotalCost(), 12);
}

struct StepCase {
  std::string name;
  float minTimeout, maxTimeout, timeout;
  float expected;
};

class StepAmounts : public CostPoints, public ::testing::WithParamInterface<StepCase> {};

// The step is read directly, with no player and no frames, so the ramp cannot move on between
// setting the timeout and checking it.
TEST_P(StepAmounts, AStepPaysAWholeFiniteAmountBetweenTheSpends) {
  const StepCase& c = GetParam();
  SceneObject* obj = SceneObject::Create("Pad");
  // The price is far above the largest expected step of 100.
  MakePoint({Coins(1000)}, obj);
  auto* pad = obj->AddComponent<CostProxyPayController>();
  pad->minTimeout = c.minTimeout;
  pad->maxTimeout = c.maxTimeout;
  pad->timeout = c.timeout;
  EXPECT_EQ(pad->CurrentStepAmount(), c.expected);
}

// Two rows guard the edges of the ramp. A timeout of 0 lies below the minimum of 0.1 and must
// still pay 1, not nothing or less. Equal limits leave a range of zero, where a plain ratio would
// be 0 / 0, and must pay the full 100.
INSTANTIATE_TEST_SUITE_P(
    Ramps, StepAmounts,
    ::testing::Values(StepCase{"RampStart", 0.1f, 1, 0.1f, 1}, StepCase{"FullSpeed", 0.1f, 1, 1, 100},
                      StepCase{"FractionRoundsUp", 0.1f, 1, 0.5f, 46},
                      StepCase{"FirstRampBelowTheMinimum", 0.1f, 1, 0, 1},
                      StepCase{"EqualTimeoutsPayTheFullPortion", 0.5f, 0.5f, 0.5f, 100}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return info.param.name; });

// Fixture for a pad that a player stands on. The player is made beside it, so a test can attach
// listeners and set balances before StepOn starts the payments.
class PayPad : public CostPoints {
 protected:
  CostProxyController* point = nullptr;
  CostProxyPayController* pad = nullptr;
  InteractionActor* player = nullptr;

  // A pad on a point of kind C that `configure` sets up before the pad comes
  // to life, and a player beside it.
  template <class C, class Configure>
  C* MakePadWith(Configure configure) {
    SceneObject* obj = SceneObject::Create("Pad");
    AddTriggerBox(obj, Vector3(2, 2, 2));
    // Switched off until the point, the pad and the trigger are all in place and linked, so none
    // of them wakes with a missing partner.
    obj->SetActive(false);
    C* c = obj->AddComponent<C>();
    configure(*c);
    pad = obj->AddComponent<CostProxyPayController>();
    obj->AddComponent<InteractionTrigger>()->controller = pad;
    obj->SetActive(true);
    // Kept as the base type so that tests of any kind of point can use it; the caller gets the
    // exact type back.
    point = c;
    player = MakePlayer();
    return c;
  }
  CostProxyController* MakePad(std::vector<CurrencyAmount> price) {
    return MakePadWith<CostProxyController>([&](CostProxyController& c) {
      c.prefix = "forge";
      c.costs = std::move(price);
    });
  }
  // The pad was created without a position, so the origin puts the player on it.
  void StepOn() { player->transform().SetPosition(Vector3::zero()); }
};

TEST_F(PayPad, StandingOnItPaysGrowingPortionsAndACompletionRestartsTheRamp) {
  coins->SetAmount(250);
  MakePad({Coins(100)});
  std::vector<float> spends;
  point->OnSpend.Add([&](Object*, const IdleFramework::CurrencyAmountEventArgs& e) { spends.push_back(e.amount.value); });
  int completions = 0;
  point->OnComplete.Add([&](Object*, const EventArgs&) { ++completions; });
  StepOn();
  Frames(45);  // the first step comes a little after the ramp starts
  ASSERT_FALSE(spends.empty());
  EXPECT_GE(spends[0], 30);
  EXPECT_LE(spends[0], 50);
  Frames(100);
  EXPECT_EQ(completions, 2);
  // Portions grow, are whole and never exceed what is owed.
  EXPECT_GT(spends[1], spends[0]);
  // Replays the debt from the recorded spends. It starts at 100, falls with each spend and goes
  // back to 100 when a cycle is paid, so each portion is checked against what was owed at that
  // moment.
  float owed = 100;
  for (float s : spends) {
    EXPECT_EQ(s, std::ceil(s));
    EXPECT_LE(s, owed);
    owed -= s;
    if (owed <= 0) owed = 100;
  }
  // 250 pays for two cycles; the third is owed in part.
  EXPECT_FLOAT_EQ(coins->Amount(), 0);
  EXPECT_FLOAT_EQ(point->CurrentTotalCost(), 50);
}

TEST_F(PayPad, ACompletionRestartsTheRampAtItsSlowestPace) {
  coins->SetAmount(1000);
  MakePad({Coins(30)});
  // Used as a flag, not a time: -1 means no completion yet and -2 means one was seen.
  float timeoutAtCompletion = -1;
  point->OnComplete.Add([&](Object*, const EventArgs&) { timeoutAtCompletion = -2; });
  StepOn();
  // Runs frame by frame and leaves in the frame of the completion. Running on would let the ramp
  // grow again before the timeout is compared. The limit of 120 frames keeps a pad that never
  // completes from hanging the test, and the assertion after the loop then fails.
  for (int i = 0; i < 120 && timeoutAtCompletion == -1; ++i) Frames();
  ASSERT_EQ(timeoutAtCompletion, -2);
  EXPECT_FLOAT_EQ(pad->timeout, pad->minTimeout);
}

TEST_F(PayPad, WithTooLittleMoneyThePadTakesWhatThereIsAndStops) {
  coins->SetAmount(4);
  MakePad({Coins(10)});
  StepOn();
  Frames(120);
  EXPECT_FLOAT_EQ(point->CurrentTotalCost(), 6);
  EXPECT_FLOAT_EQ(coins->Amount(), 0);
  float timeout = pad->timeout;
  // The player is still on the pad for these 0.6 s, so the unchanged timeout comes from the empty
  // balance and not from stepping off.
  Frames(30);
  EXPECT_EQ(pad->timeout, timeout);  // the ramp is frozen while nothing can be paid
}

// Fixture for a point that takes its price from an upgrade. MakeUpgrade must run before
// MakeUpgradePad, which hands the stored pointer to the point; in the other order the point would
// get null.
class UpgradePoint : public PayPad {
 protected:
  IdleFramework::UpgradeController* upgrade = nullptr;
  void MakeUpgrade(int maxLevel, float price = 20) {
    SceneObject* u = SceneObject::Create("Speed");
    u->SetActive(false);
    upgrade = u->AddComponent<IdleFramework::UpgradeController>();
    upgrade->currency = coinsData;
    upgrade->basePrice = price;
    // Each level adds 10 to the price, so a base of 20 asks 20 for the first level and 30 for the
    // second.
    upgrade->priceIncrease = 10;
    upgrade->maxLevel = maxLevel;
    u->SetActive(true);
    Frames();
  }
  UpgradeCostProxyController* MakeUpgradePad() {
    return MakePadWith<UpgradeCostProxyController>([&](UpgradeCostProxyController& c) {
      c.prefix = "speed";
      c.upgrade = upgrade;
    });
  }
};

TEST_F(UpgradePoint, APaidPriceBuysALevelAndTheNextPriceIsOwed) {
  MakeUpgrade(-1);
  auto* c = MakeUpgradePad();
  EXPECT_FLOAT_EQ(c->CurrentTotalCost(), 20);
  coins->SetAmount(20);
  // The offer of 100 is cut to the 20 owed, which empties the balance. The same call buys the
  // level and puts 20 + 10 on the bill.
  c->TryPayAmount(100);
  EXPECT_EQ(upgrade->Level(), 1);
  EXPECT_FLOAT_EQ(c->CurrentTotalCost(), 30);
}

TEST_F(UpgradePoint, AnUpgradeAtItsCapSellsNothingAndThePadDoesNotStep) {
  MakeUpgrade(1);
  auto* c = MakeUpgradePad();
  coins->SetAmount(1000);
  StepOn();
  // The player stands there for 4 s with money to spare. One level costs 20, so 980 coins left
  // shows that nothing more was taken after the cap.
  Frames(200);
  // One level could be bought; after that the pad stands still.
  EXPECT_EQ(upgrade->Level(), 1);
  EXPECT_FALSE(upgrade->CanLevelUp());
  EXPECT_FALSE(c->CanPayAnyAmount());
  EXPECT_FLOAT_EQ(coins->Amount(), 980);
  // A direct payment bypasses the pad, so the point itself has to refuse at the cap.
  c->TryPayAmount(10);
  EXPECT_EQ(upgrade->Level(), 1);
}

TEST_F(UpgradePoint, ARevalidationAtTheSamePriceKeepsThePartPayment) {
  MakeUpgrade(-1);
  auto* c = MakeUpgradePad();
  coins->SetAmount(5);
  c->TryPayAmount(5);
  ASSERT_FLOAT_EQ(c->CurrentTotalCost(), 15);
  // Validating again with the price still at 20 must not wipe the 5 coins already paid.
  upgrade->Validate();
  EXPECT_FLOAT_EQ(c->CurrentTotalCost(), 15);
  // Levelled up elsewhere: the new full price is owed.
  upgrade->LevelUp();
  EXPECT_FLOAT_EQ(c->CurrentTotalCost(), 30);
}

}  // namespace
