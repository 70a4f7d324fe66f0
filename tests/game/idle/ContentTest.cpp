// The economy as content: the shipped data assets and components read from
// a scene file, with the designer defaults and "not set" values.
#include <gtest/gtest.h>

#include <set>

#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/SceneManager.h"
#include "game/idle/CurrencyController.h"
#include "game/idle/CurrencyData.h"
#include "game/idle/LevelController.h"
#include "game/idle/UpgradeController.h"
#include "game/idle/UpgradeData.h"
#include "game/idle/UpgradeModifierController.h"
#include "tests/support/TestWorld.h"

using namespace IdleFramework;

namespace {

// Unlike the tests below, this one sets no asset root and reads the database's root as it stands.
// Assets are sorted by their type, and one that is neither a currency nor an upgrade is passed
// over.
TEST(IdleContent, ShippedCurrenciesAndUpgradeDataLoadWithTheirIds) {
  testing_support::TestWorld tw;
  engine::LoadErrors errors;
  std::set<std::string> currencies, upgrades;
  for (engine::DataAsset* a : engine::AssetDatabase::Get().LoadAll("idle", &errors)) {
    if (auto* c = dynamic_cast<CurrencyData*>(a)) currencies.insert(c->Id());
    if (auto* u = dynamic_cast<UpgradeData*>(a)) upgrades.insert(u->Id());
  }
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(currencies, (std::set<std::string>{"coins", "gems", "tiles"}));
  // The set merges equal ids, so two upgrades sharing an id would make this fail as well.
  EXPECT_EQ(upgrades.size(), 3u);
  // Load goes by the asset's name, "Coins", not by its id, "coins". ASSERT stops the test here
  // because the next line dereferences the result.
  ASSERT_NE(engine::AssetDatabase::Get().Load<CurrencyData>("Coins"), nullptr);
  EXPECT_EQ(engine::AssetDatabase::Get().Load<CurrencyData>("Coins")->Title(), "Coins");
}

// In the scene file -1 stands for "not set". The currency's amount and the upgrade's level turn it
// into 0 on creation, but maxLevel keeps -1. The LevelController is given no fields at all, so its
// values show the defaults declared in code.
TEST(IdleContent, ComponentsKeepDesignerDefaultsAndNotSetBecomesZeroOnCreation) {
  testing_support::TestWorld tw;
  testing_support::TempDir assets;
  assets.Write("scenes/S.json", R"({ "name": "S", "objects": [
    { "name": "Coins", "components": [ { "type": "CurrencyController", "amount": -1,
                                         "currencyData": { "asset": "Coins" } } ] },
    { "name": "U", "components": [ { "type": "UpgradeController", "level": -1, "maxLevel": -1,
                                     "unlocksAtBaseUpgradeLevelMethod": "MaxLevel",
                                     "inheritPriceMethod": "BasePrice" } ] },
    { "name": "M", "components": [ { "type": "UpgradeModifierController", "upgrade": { "object": "U" },
                                     "increaseMethod": "Percent", "modifierType": "Add" } ] },
    { "name": "L", "components": [ { "type": "LevelController" } ] } ] })");
  assets.Write("data/Coins.json", R"({ "type": "CurrencyData", "id": "coins" })");
  // The scene names its currency by asset, so the root must point at the folder holding
  // data/Coins.json before the scene is loaded.
  engine::AssetDatabase::Get().SetRoot(assets.path());
  ASSERT_TRUE(engine::SceneManager::LoadSceneFileNow("scenes/S.json"));
  tw.Step();
  auto* coins = tw.world.FindObjectOfType<CurrencyController>();
  auto* u = tw.world.FindObjectOfType<UpgradeController>();
  auto* m = tw.world.FindObjectOfType<UpgradeModifierController>();
  auto* l = tw.world.FindObjectOfType<LevelController>();
  EXPECT_EQ(coins->Amount(), 0);
  EXPECT_EQ(coins->CurrencyData()->Id(), "coins");
  EXPECT_EQ(u->Level(), 0);
  EXPECT_EQ(u->MaxLevel(), -1);
  EXPECT_EQ(u->unlocksAtBaseUpgradeLevelMethod, UnlockMethod::MaxLevel);
  EXPECT_EQ(u->inheritPriceMethod, UpgradeController::InheritPriceMethod::BasePrice);
  // The file names only the object "U" and no component; the reference still resolves to the
  // UpgradeController on it.
  EXPECT_EQ(m->upgrade.get(), u);
  EXPECT_EQ(m->Type(), ModifierType::Add);
  // The scene leaves the increase out, so 0.1 is the component's own default and must survive
  // loading.
  EXPECT_FLOAT_EQ(m->ModifierIncrease(), 0.1f);
  EXPECT_EQ(l->CurrentLevel(), 0);
  EXPECT_EQ(l->CurrentXp(), 0);
  EXPECT_EQ(l->MaxLevel(), -1);
}

// UpgradeController has no field "prices", and such a field must make the load fail instead of
// being skipped.
TEST(IdleContent, AnUnknownFieldIsRefusedWithItsPlace) {
  testing_support::TestWorld tw;
  testing_support::TempDir assets;
  assets.Write("scenes/Bad.json", R"({ "name": "Bad", "objects": [
    { "name": "U", "components": [ { "type": "UpgradeController", "prices": 3 } ] } ] })");
  engine::AssetDatabase::Get().SetRoot(assets.path());
  engine::LoadErrors errors;
  EXPECT_FALSE(engine::SceneManager::LoadSceneFileNow("scenes/Bad.json", -1, &errors));
  ASSERT_FALSE(errors.empty());
  // The refusal covers the object as well: no half-read UpgradeController may be left in the
  // world.
  EXPECT_EQ(tw.world.FindObjectOfType<UpgradeController>(), nullptr);
}

}  // namespace
