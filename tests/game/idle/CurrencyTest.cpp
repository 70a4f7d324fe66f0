// Currency balances, amounts and the idle manager's registry and speed.
#include <gtest/gtest.h>

#include "engine/platform/LogCapture.h"
#include "game/idle/CurrencyAmount.h"
#include "game/idle/CurrencyController.h"
#include "game/idle/CurrencyData.h"
#include "game/idle/IdleManager.h"
#include "game/idle/UpgradeController.h"
#include "game/idle/UpgradeModifierController.h"
#include "tests/game/idle/IdleTest.h"
#include "tests/support/CaseName.h"

using testing_support::CaseName;

using namespace IdleFramework;

namespace {

// The two data assets are created with the fixture, while the controllers and the manager stay
// null until Make is called. A test may also skip Make and build a smaller scene of its own.
class Currencies : public idle_test::IdleTest {
 protected:
  CurrencyData* coinsData = Asset<CurrencyData>();
  CurrencyData* gemsData = Asset<CurrencyData>();
  IdleManager* manager = nullptr;
  CurrencyController* coins = nullptr;
  CurrencyController* gems = nullptr;

  // A start of -1 means "not set" and becomes 0. Coins come first in the manager's list, which
  // makes them the main currency.
  void Make(float coinStart, float gemStart = -1) {
    Build([&] {
      coins = Add<CurrencyController>("Coins");
      coins->id = "coins";
      coins->currencyData = coinsData;
      coins->amount = coinStart;
      gems = Add<CurrencyController>("Gems");
      gems->id = "gems";
      gems->currencyData = gemsData;
      gems->amount = gemStart;
      manager = Add<IdleManager>("Idle");
      manager->currencies = {coins, gems};
    });
  }
};

TEST_F(Currencies, StartingBalanceNotSetStartsAtZeroAndASetOneIsKeptAndMirrored) {
  Make(25);
  EXPECT_EQ(coins->Amount(), 25);
  // The controller copies its balance to the data asset, so both must agree.
  EXPECT_EQ(coinsData->Amount(), 25);
  EXPECT_EQ(gems->Amount(), 0);
}

TEST_F(Currencies, RemovingTheWholeBalanceSucceedsButNeverGoesBelowZero) {
  Make(10);
  EXPECT_TRUE(coins->TryRemoveAmount(10));
  EXPECT_EQ(coins->Amount(), 0);
  coins->SetAmount(9.99f);
  EXPECT_FALSE(coins->TryRemoveAmount(10));
  EXPECT_FLOAT_EQ(coins->Amount(), 9.99f);
  // TryRemoveAmount refuses to overdraw, but AddAmount makes no such check: 9.99 - 20 leaves about
  // -10.01.
  coins->AddAmount(-20);
  EXPECT_LT(coins->Amount(), 0);
}

TEST_F(Currencies, AmountsFindTheirControllerAddAndTakeAndCloneWithoutTheCache) {
  Make(5);
  CurrencyAmount price(gemsData);
  price.value = 3;
  price.AddToCurrency();
  EXPECT_EQ(gems->Amount(), 3);
  EXPECT_TRUE(price.CanRemoveFromCurrency());
  EXPECT_TRUE(price.TryRemoveFromCurrency());
  // The balance went 0, 3, 0, so the second removal of 3 finds nothing and must leave it at 0.
  EXPECT_FALSE(price.TryRemoveFromCurrency());
  EXPECT_EQ(gems->Amount(), 0);

  CurrencyAmount copy = price.Clone(7);
  EXPECT_EQ(copy.CurrencyData(), gemsData);
  EXPECT_EQ(copy.value, 7);
  // The price has already looked up its controller through the calls above. The clone takes the
  // data and the new value but not that cached reference, so it has to find its controller itself.
  EXPECT_FALSE(copy.currency);
  CurrencyAmount other;
  // This overload works the other way round: it fills the object it is called on from its
  // argument.
  other.Clone(copy);
  EXPECT_EQ(other.CurrencyData(), gemsData);
  EXPECT_EQ(other.value, 7);
}

TEST_F(Currencies, AnAmountOfACurrencyWithoutControllerFailsWithAnError) {
  Make(5);
  CurrencyData* stranger = Asset<CurrencyData>();
  CurrencyAmount price(stranger);
  price.value = 1;
  engine::LogCapture log;
  EXPECT_EQ(price.Currency(), nullptr);
  EXPECT_FALSE(price.CanRemoveFromCurrency());
  EXPECT_FALSE(price.TryRemoveFromCurrency());
  price.AddToCurrency();
  // Four calls fail but only two errors are logged, so a change to which calls report shows up
  // here.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(Currencies, ManagerFindsTheFirstCurrencyByIdOrDataAndUsesTheFirstAsMainCurrency) {
  Make(50);
  // Both controllers now have the id "coins", so the lookup below must return the one listed
  // first.
  gems->id = "coins";
  EXPECT_EQ(manager->GetCurrency("coins"), coins);
  EXPECT_EQ(manager->GetCurrency(gemsData), gems);
  EXPECT_EQ(manager->GetCurrency("none"), nullptr);
  EXPECT_EQ(coinsData->Currency(), coins);
  EXPECT_EQ(manager->MainCurrency(), coins);
  // The check includes the exact balance: 50 is enough for 50, while 51 is refused and takes
  // nothing. Then 50 - 20 + 5 gives the 35 below.
  EXPECT_TRUE(manager->HasEnoughMoney(50));
  EXPECT_FALSE(manager->TryRemoveMoney(51));
  EXPECT_TRUE(manager->TryRemoveMoney(20));
  manager->AddMoney(5);
  EXPECT_EQ(manager->CurrentMoney(), 35);
}

TEST_F(Currencies, WithoutMainCurrencyMoneyOperationsReportAndChangeNothing) {
  Build([&] { manager = Add<IdleManager>("Idle"); });
  engine::LogCapture log;
  EXPECT_EQ(manager->MainCurrency(), nullptr);
  EXPECT_EQ(manager->CurrentMoney(), 0);
  // Without a main currency even an amount of zero is refused.
  EXPECT_FALSE(manager->HasEnoughMoney(0));
  EXPECT_FALSE(manager->TryRemoveMoney(0));
  manager->AddMoney(10);
  // Five calls were made, so one of them passes without an error.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 4u);
  EXPECT_TRUE(log.Contains("[IdleManager] AddMoney: 'Idle' has no main currency"));
}

struct SpeedCase {
  float first, second;
  bool fastForward;
  float speed;
};

class IdleSpeed : public idle_test::IdleTest, public ::testing::WithParamInterface<SpeedCase> {};

// 2 and 3 multiply to 6, while 4 and 5 would give 20 and stop at 10. Fast forward sets 10 whatever
// the modifiers say, even where they multiply to 0.5.
TEST_P(IdleSpeed, MultipliesTheSpeedModifiersUpToTheCapUnlessFastForwarding) {
  const SpeedCase& c = GetParam();
  IdleManager* manager = nullptr;
  Build([&] {
    auto* a = Add<UpgradeModifierController>("A");
    a->baseModifier = c.first;
    // No increase, so the modifier's value is just its base.
    a->modifierIncrease = 0;
    auto* b = Add<UpgradeModifierController>("B");
    b->baseModifier = c.second;
    b->modifierIncrease = 0;
    manager = Add<IdleManager>("Idle");
    manager->speedMultipliers = {a, b};
  });
  manager->SetFastForward(c.fastForward);
  EXPECT_FLOAT_EQ(manager->CurrentSpeed(), c.speed);
}

INSTANTIATE_TEST_SUITE_P(Table, IdleSpeed,
                         ::testing::Values(SpeedCase{2, 3, false, 6}, SpeedCase{4, 5, false, 10},
                                           SpeedCase{2, 3, true, 10}, SpeedCase{0.5f, 1, true, 10}),
                         [](const auto& info) {
                           const SpeedCase& c = info.param;
                           // The values 2 and 3 appear with and without fast forward, and test
                           // names must be unique, hence the suffix.
                           return CaseName({c.first, c.second}) + (c.fastForward ? "FastForward" : "");
                         });

}  // namespace
