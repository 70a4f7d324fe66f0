// What the player has paid into unlockables and tile pads, and what they
// have unlocked, is still there after the game is closed and launched again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/arcade/TileController.h"
#include "game/arcade/TileUnlockInteractionTrigger.h"
#include "game/arcade/UnlockableController.h"
#include "game/idle/CurrencyController.h"
#include "game/idle/IdleManager.h"
#include "tests/support/TestWorld.h"

namespace {

// Plays three launches of a small scene and checks that part payments, balances and unlocks come
// back from the stored save. The scene gives 130 coins, a machine costing 100 and a tile pad
// costing 100 that spends at least 30 a step. Launch rebuilds the world from the files and fetches
// the object pointers again, since those of the previous launch are gone. Save steps the world
// until the record is stored, and has to come before the next Launch for the changes to last.
const char* kScene = R"({
  "name": "Yard",
  "objects": [
    { "name": "Save", "components": [ { "type": "SaveManager" } ] },
    { "name": "Economy",
      "components": [
        { "type": "SavedEntity", "id": "economy" },
        { "type": "IdleManager", "currencies": [ { "object": "Economy/Coins" } ] } ],
      "children": [
        { "name": "Coins", "components": [ { "type": "CurrencyController", "id": "coins", "prefix": "coins",
                                             "currencyData": { "asset": "Coins" }, "amount": 130 } ] } ] },
    { "name": "Machine",
      "components": [
        { "type": "SavedEntity", "id": "machine" },
        { "type": "UnlockableController", "prefix": "machine",
          "costs": [ { "currencyData": { "asset": "Coins" }, "value": 100 } ] } ] },
    { "name": "Tile",
      "components": [ { "type": "SavedEntity", "id": "tile" }, { "type": "TileController" } ],
      "children": [
        { "name": "Pad", "components": [
          { "type": "TileUnlockInteractionTrigger", "minSpend": 30,
            "unlockCost": { "currencyData": { "asset": "Coins" }, "value": 100 } } ] } ] }
  ]
})";

class AcrossLaunches : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.Write("data/Coins.json", R"({"type": "CurrencyData", "id": "coins", "title": "Coins"})");
    assets.Write("scenes/Yard.json", kScene);
  }
  void Launch() {
    // The old scene goes first and the loaded assets after it, so the next run reads the files
    // again and does not continue with objects of the last one.
    tw.world.UnloadScenes();
    engine::AssetDatabase::Get().Clear();
    engine::AssetDatabase::Get().SetRoot(assets.path());
    ASSERT_TRUE(engine::SceneManager::LoadSceneFileNow("scenes/Yard.json"));
    tw.Step();
    coins = IdleFramework::IdleManager::Instance()->GetCurrency(std::string("coins"));
    // A TileController is an UnlockableController too, so this search also finds the tile. It is
    // skipped, or `machine` could end up pointing at it.
    for (auto* u : engine::FindObjectsOfType<UnlockableController>(true))
      if (!dynamic_cast<TileController*>(u)) machine = u;
    pad = engine::FindObjectOfType<TileUnlockInteractionTrigger>(true);
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(machine, nullptr);
    ASSERT_NE(pad, nullptr);
  }
  void Save() {
    // The text from the previous save is passed in and then replaced by the result, so the second
    // Save starts from what the first one stored.
    saved = tw.StepUntilStored("save_data", saved);
    ASSERT_FALSE(saved.empty()) << "nothing was saved";
  }
  // The asset database is shared by the whole process and its root is this fixture's temporary
  // folder. It is cleared here, before the members and with them the folder go.
  ~AcrossLaunches() override { engine::AssetDatabase::Get().Clear(); }

  testing_support::TestWorld tw;
  testing_support::TempDir assets;
  std::string saved;
  IdleFramework::CurrencyController* coins = nullptr;
  UnlockableController* machine = nullptr;
  TileUnlockInteractionTrigger* pad = nullptr;
};

TEST_F(AcrossLaunches, PartPaymentsAndUnlocksSurviveARelaunch) {
  Launch();
  machine->TryPayAmount(60);
  pad->OnStepInteraction();
  // 130 less 60 for the machine and 30 for the pad leaves 40. The machine then still costs 40 and
  // the pad 70.
  ASSERT_FLOAT_EQ(coins->Amount(), 40);
  Save();
  nlohmann::json tile = nlohmann::json::parse(saved)["entities"]["tile"]["data"];
  // The record keeps what is still owed, 100 - 30 = 70, and not what was paid.
  EXPECT_EQ(tile["unlock_pad_coins_value"], 70.0);

  Launch();
  EXPECT_FLOAT_EQ(coins->Amount(), 40);
  EXPECT_FLOAT_EQ(machine->CurrentTotalCost(), 40);
  EXPECT_FALSE(machine->Unlocked());
  EXPECT_FLOAT_EQ(pad->unlockCost.value, 70);
  // 60 is offered, but only 40 is owed and only 40 is held. The machine opens and the balance ends
  // at 0, as the third launch confirms.
  machine->TryPayAmount(60);
  ASSERT_TRUE(machine->Unlocked());
  Save();

  Launch();
  EXPECT_TRUE(machine->Unlocked());
  EXPECT_FLOAT_EQ(coins->Amount(), 0);
  EXPECT_FLOAT_EQ(pad->unlockCost.value, 70);
}

}  // namespace
