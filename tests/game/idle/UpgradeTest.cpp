// Upgrade prices, caps, chains and buying.
#include <gtest/gtest.h>

#include "game/idle/CurrencyController.h"
#include "game/idle/CurrencyData.h"
#include "game/idle/IdleManager.h"
#include "game/idle/UpgradeController.h"
#include "game/idle/UpgradeData.h"
#include "tests/game/idle/IdleTest.h"
#include "tests/support/CaseName.h"

using testing_support::CaseName;
using testing_support::EnumName;

using namespace IdleFramework;

namespace {

// Checks what an upgrade costs, how far it can be raised and what buying it does. Two tables set
// the fields of a lone upgrade and read its price or its level limits. The other tests use a
// fixture with a coin currency and a manager, since buying needs a balance to charge. They follow
// a purchase from the affordability check through the payment to the new level and the mirrored
// data asset.
struct PriceCase {
  IncreaseMethod method;
  float basePrice, priceIncrease;
  int level;
  float price;
};

class UpgradePrice : public idle_test::IdleTest, public ::testing::WithParamInterface<PriceCase> {};

// The price read is for the step from the current level to the next, so level 0 costs the plain
// base price.
TEST_P(UpgradePrice, NextLevelCostsThePriceAtTheCurrentLevel) {
  const PriceCase& c = GetParam();
  UpgradeController* u = nullptr;
  Build([&] {
    u = Add<UpgradeController>("U");
    u->increaseMethod = c.method;
    u->basePrice = c.basePrice;
    u->priceIncrease = c.priceIncrease;
    u->level = c.level;
  });
  EXPECT_FLOAT_EQ(u->CurrentPrice(), c.price);
}

// An increase of 0 keeps the price at 100 on every level. Percent takes the increase as the part
// added per level, so 0.5 means a factor of 1.5: 10, 15, 22.5. Value adds a fixed amount: 10 + 5 *
// 3 = 25.
INSTANTIATE_TEST_SUITE_P(Table, UpgradePrice,
                         ::testing::Values(PriceCase{IncreaseMethod::Value, 100, 0, 0, 100},
                                           PriceCase{IncreaseMethod::Value, 100, 0, 7, 100},
                                           PriceCase{IncreaseMethod::Percent, 10, 0.5f, 0, 10},
                                           PriceCase{IncreaseMethod::Percent, 10, 0.5f, 1, 15},
                                           PriceCase{IncreaseMethod::Percent, 10, 0.5f, 2, 22.5f},
                                           PriceCase{IncreaseMethod::Value, 10, 5, 3, 25}),
                         [](const auto& info) {
                           const PriceCase& c = info.param;
                           // The base price is not part of the name, so two rows that differ in it
                           // alone would clash.
                           return EnumName(c.method) + "By" + CaseName(c.priceIncrease) + "Level" + CaseName(c.level);
                         });

// The level is what is written to the field, currentLevel what the upgrade reports after applying
// its maximum.
struct CapCase {
  int maxLevel, level;
  int currentLevel;
  bool canLevelUp;
};

class UpgradeCap : public idle_test::IdleTest, public ::testing::WithParamInterface<CapCase> {};

// With a maximum of 3, a stored level of 5 reads as 3 and cannot rise, while level 2 still can.
TEST_P(UpgradeCap, MaxLevelCapsTheEffectiveLevelAndBlocksLevellingUp) {
  const CapCase& c = GetParam();
  UpgradeController* u = nullptr;
  Build([&] {
    u = Add<UpgradeController>("U");
    u->maxLevel = c.maxLevel;
    u->level = c.level;
  });
  EXPECT_EQ(u->CurrentLevel(), c.currentLevel);
  EXPECT_EQ(u->CanLevelUp(), c.canLevelUp);
}

// 0 never caps the level but never lets it be bought; -1 is no limit at all.
INSTANTIATE_TEST_SUITE_P(Table, UpgradeCap,
                         ::testing::Values(CapCase{3, 5, 3, false}, CapCase{3, 2, 2, true}, CapCase{-1, 50, 50, true},
                                           CapCase{0, 4, 4, false}, CapCase{0, 0, 0, false}),
                         [](const auto& info) {
                           return "Max" + CaseName(info.param.maxLevel) + "Level" + CaseName(info.param.level);
                         });

class Upgrades : public idle_test::IdleTest {
 protected:
  CurrencyData* coinsData = Asset<CurrencyData>();
  CurrencyController* coins = nullptr;
  IdleManager* manager = nullptr;
  // Runs the test's own setup in the same Build, after the manager exists, so that a callback can
  // add upgrades and also append further currencies to the manager. Coins stay first in that list.
  void Economy(float balance, const std::function<void()>& more) {
    Build([&] {
      coins = Add<CurrencyController>("Coins");
      coins->currencyData = coinsData;
      coins->amount = balance;
      manager = Add<IdleManager>("Idle");
      manager->currencies = {coins};
      more();
    });
  }
};

// The effective level is the base's 2 plus its own 1. The base's current price is 10 + 10 * 2 =
// 30, which the factor of 2 turns into 60. At base level 5 these become 6 and (10 + 50) * 2 = 120.
TEST_F(Upgrades, ChainedUpgradeInheritsLevelAndPriceAndUnlocksWhenItsBaseReachesTheLevel) {
  UpgradeController *base = nullptr, *chained = nullptr;
  Economy(1000, [&] {
    base = Add<UpgradeController>("Base");
    base->basePrice = 10;
    base->priceIncrease = 10;
    base->level = 2;
    chained = Add<UpgradeController>("Chained");
    chained->baseUpgrade = base;
    chained->inheritLevel = true;
    chained->inheritPriceMethod = UpgradeController::InheritPriceMethod::CurrentPrice;
    chained->baseUpgradeIncreaseMethod = IncreaseMethod::Percent;
    chained->baseUpgradeIncrease = 2;
    chained->level = 1;
    chained->unlocksAtBaseUpgradeLevel = 5;
  });
  EXPECT_EQ(chained->CurrentLevel(), 3);
  EXPECT_EQ(chained->CurrentRelativeLevel(), 1);
  EXPECT_FLOAT_EQ(chained->CurrentBasePrice(), 60);  // the base's 30, doubled
  EXPECT_FALSE(chained->Unlocked());
  // The balance of 1000 is ample, so the lock is what forbids buying.
  EXPECT_FALSE(chained->CanUpgrade());

  base->SetLevel(4);
  // Level 4 is one short of the 5 asked for; the next level-up reaches it exactly, which is
  // enough.
  EXPECT_FALSE(chained->Unlocked());
  base->LevelUp();
  EXPECT_TRUE(chained->Unlocked());
  EXPECT_EQ(chained->CurrentLevel(), 6);
  EXPECT_FLOAT_EQ(chained->CurrentBasePrice(), 120);
}

// The first level costs 10 of the 25 and the next 10 + 5 = 15, exactly what is left, so a balance
// equal to the price is sufficient. The third would cost 20 against a balance of 0.
TEST_F(Upgrades, BuyingTakesThePriceFromTheMainCurrencyRaisesOnUpgradeAndMirrorsIntoItsData) {
  UpgradeController* u = nullptr;
  UpgradeData* data = Asset<UpgradeData>();
  Economy(25, [&] {
    u = Add<UpgradeController>("U");
    u->basePrice = 10;
    u->priceIncrease = 5;
    u->upgradeData = data;
  });
  int upgrades = 0;
  u->OnUpgrade.Add([&](engine::Object*, const engine::EventArgs&) { ++upgrades; });
  ASSERT_TRUE(u->CanUpgrade());
  u->Upgrade();
  EXPECT_EQ(coins->Amount(), 15);
  EXPECT_EQ(u->Level(), 1);
  EXPECT_EQ(upgrades, 1);
  EXPECT_EQ(data->currentLevel, 1);
  EXPECT_FLOAT_EQ(data->currentPrice, 15);
  u->Upgrade();
  EXPECT_EQ(coins->Amount(), 0);
  EXPECT_FALSE(u->CanUpgrade());
  // Upgrade checks affordability itself, so calling it without CanUpgrade neither makes the
  // balance negative nor raises the event.
  u->Upgrade();  // too poor: silently nothing
  EXPECT_EQ(u->Level(), 2);
  EXPECT_EQ(upgrades, 2);
}

TEST_F(Upgrades, AnUpgradePricedInItsOwnCurrencyChecksThatCurrencysMirror) {
  CurrencyData* gemsData = Asset<CurrencyData>();
  UpgradeController* u = nullptr;
  CurrencyController* gems = nullptr;
  Economy(1000, [&] {
    gems = Add<CurrencyController>("Gems");
    gems->currencyData = gemsData;
    gems->amount = 4;
    // Gems come after the coins, so an upgrade that ignored its own currency would find 1000 coins
    // and be affordable at once.
    manager->currencies.push_back(gems);
    u = Add<UpgradeController>("U");
    u->currency = gemsData;
    u->basePrice = 5;
  });
  EXPECT_EQ(u->Currency(), gemsData);
  EXPECT_FALSE(u->CanUpgrade());
  // Brings the gems from 4 to the price of 5. CanUpgrade has to see this through gemsData, which
  // the controller keeps up to date.
  gems->AddAmount(1);
  ASSERT_TRUE(u->CanUpgrade());
  u->Upgrade();
  EXPECT_EQ(gems->Amount(), 0);
  EXPECT_EQ(coins->Amount(), 1000);
}

// The price of 1 is far below the balance, leaving the upgrade's own lock as the only obstacle,
// and lifting it is enough.
TEST_F(Upgrades, ALockedUpgradeCannotBeBought) {
  UpgradeController* u = nullptr;
  Economy(1000, [&] {
    u = Add<UpgradeController>("U");
    u->unlocked = false;
    u->basePrice = 1;
  });
  EXPECT_FALSE(u->Unlocked());
  EXPECT_FALSE(u->CanUpgrade());
  u->SetUnlockedSelf(true);
  EXPECT_TRUE(u->CanUpgrade());
}

}  // namespace
