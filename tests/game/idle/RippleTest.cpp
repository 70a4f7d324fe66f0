// Change tracking and the validate/invalidate ripple through the economy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "game/idle/CurrencyController.h"
#include "game/idle/CurrencyData.h"
#include "game/idle/IdleManager.h"
#include "game/idle/ProductController.h"
#include "game/idle/UpgradeController.h"
#include "game/idle/UpgradeData.h"
#include "game/idle/UpgradeModifierController.h"
#include "tests/game/idle/IdleTest.h"

using namespace IdleFramework;

namespace {

// Records the order in which a small economy announces its changes. SetUp wires a currency, an
// upgrade, a second upgrade chained to it, two modifiers and a product, then hangs a recorder on
// their events that appends a name to one shared list. The tests change something at the root and
// compare the list with the expected sequence. They clear it first wherever earlier steps may have
// left names in it.
class Ripple : public idle_test::IdleTest {
 protected:
  std::vector<std::string> heard;
  CurrencyData* coinsData = Asset<CurrencyData>();
  UpgradeData* upgradeData = Asset<UpgradeData>();
  CurrencyController* coins = nullptr;
  UpgradeController *upgrade = nullptr, *chained = nullptr;
  UpgradeModifierController *onUpgrade = nullptr, *onChained = nullptr;
  ProductController* product = nullptr;

  // coins; upgrade -> (chained -> onChained -> product), onUpgrade
  void SetUp() override {
    Build([&] {
      coins = Add<CurrencyController>("Coins");
      coins->currencyData = coinsData;
      coins->amount = 100;
      auto* manager = Add<IdleManager>("Idle");
      manager->currencies = {coins};
      upgrade = Add<UpgradeController>("Upgrade");
      upgrade->upgradeData = upgradeData;
      upgrade->basePrice = 10;
      upgrade->priceIncrease = 10;
      chained = Add<UpgradeController>("Chained");
      chained->baseUpgrade = upgrade;
      // Makes the chained upgrade's level follow the base's, so a level bought on one reaches the
      // product through the other.
      chained->inheritLevel = true;
      onUpgrade = Add<UpgradeModifierController>("OnUpgrade");
      onUpgrade->upgrade = upgrade;
      onChained = Add<UpgradeModifierController>("OnChained");
      onChained->upgrade = chained;
      product = Add<ProductController>("Product");
      product->basePrice = 10;
      product->priceModifiers = {onChained};
    });
    Hear(coinsData->OnInvalidate, "coinsData");
    Hear(coins->OnInvalidate, "coins");
    Hear(upgradeData->OnInvalidate, "upgradeData");
    Hear(upgrade->OnInvalidate, "upgrade");
    Hear(upgrade->OnUpgrade, "upgrade.OnUpgrade");
    Hear(chained->OnInvalidate, "chained");
    Hear(onUpgrade->OnInvalidate, "onUpgrade");
    Hear(onChained->OnInvalidate, "onChained");
    Hear(product->OnInvalidate, "product");
  }
  // The lambda keeps its own copy of the name, because the parameter is gone by the time an event
  // is raised.
  void Hear(engine::EventHandler<>& e, std::string name) {
    e.Add([this, name](engine::Object*, const engine::EventArgs&) { heard.push_back(name); });
  }
};

// Listeners are told in the order they subscribed; the entities subscribed on
// creation, the recorders afterwards, so each recorder hears its entity only
// once everything built on that entity has caught up.
TEST_F(Ripple, ALevelBoughtRipplesAtOnceDepthFirstInSubscriptionOrder) {
  upgrade->Upgrade();
  // Payment comes first, so the coin names lead, then the upgrade's data asset. Chained reacts
  // before the upgrade's own recorder, and inside it OnChained, and inside that the product, so
  // the names come out innermost first. OnUpgrade is raised after the invalidation is through.
  EXPECT_EQ(heard, (std::vector<std::string>{"coinsData", "coins", "upgradeData", "product", "onChained", "chained",
                                             "onUpgrade", "upgrade", "upgrade.OnUpgrade"}));
  EXPECT_EQ(coins->Amount(), 90);
  EXPECT_EQ(chained->CurrentLevel(), 1);
  // Level 1 makes the modifier 1 + 0.1 = 1.1, which takes the product from 10 to 11. The upgrade's
  // next level costs 10 + 10 = 20.
  EXPECT_FLOAT_EQ(onChained->CurrentModifier(), 1.1f);
  EXPECT_FLOAT_EQ(product->CurrentPrice(), 11);
  EXPECT_EQ(upgradeData->currentPrice, 20);
}

// Each setter gets the value its entity already has, -1 being the maximum level it starts with.
TEST_F(Ripple, WritingAValueAlreadyHeldRaisesNothing) {
  upgrade->SetLevel(upgrade->Level());
  upgrade->SetBasePrice(10);
  upgrade->SetMaxLevel(-1);
  onUpgrade->SetBaseModifier(onUpgrade->BaseModifier());
  coins->SetAmount(100);
  EXPECT_TRUE(heard.empty());
}

TEST_F(Ripple, ARealChangeRaisesEachEntityOnceAndTheDataAssetOnlyWhenItsMirrorChanged) {
  upgrade->SetBasePrice(15);
  // The new base price changes the mirrored current price, so the data asset is heard. The
  // entities below are told as well, though the product's own price stays the same.
  EXPECT_EQ(heard, (std::vector<std::string>{"upgradeData", "product", "onChained", "chained", "onUpgrade", "upgrade"}));
  heard.clear();
  upgrade->Validate();  // nothing mirrored changed
  EXPECT_EQ(heard, (std::vector<std::string>{"product", "onChained", "chained", "onUpgrade", "upgrade"}));
}

// NaN never equals itself, so a plain comparison would see a change on each write. The first write
// may be announced and is cleared away; the second must be silent.
TEST_F(Ripple, NaNCountsAsTheValueAlreadyHeld) {
  onUpgrade->SetMaxModifier(std::numeric_limits<float>::quiet_NaN());
  heard.clear();
  onUpgrade->SetMaxModifier(std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(heard.empty());
}

TEST_F(Ripple, ADestroyedDependentLeavesTheRipple) {
  engine::DestroyImmediate(&product->sceneObject());
  engine::DestroyImmediate(&onChained->sceneObject());
  heard.clear();
  // LevelUp charges nothing, so no coin names appear. The chained upgrade is still heard, but the
  // branch below it has gone.
  upgrade->LevelUp();
  EXPECT_EQ(heard, (std::vector<std::string>{"upgradeData", "chained", "onUpgrade", "upgrade", "upgrade.OnUpgrade"}));
}

}  // namespace
