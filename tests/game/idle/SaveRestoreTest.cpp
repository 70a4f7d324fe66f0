// The economy's state survives a restart through the save system: a scene
// file with a save manager, currencies, an upgrade and a level is played,
// saved, replaced by a fresh load of the same file, and read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/data/AssetDatabase.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/data/SceneManager.h"
#include "game/idle/CurrencyController.h"
#include "game/idle/CurrencyData.h"
#include "game/idle/IdleManager.h"
#include "game/idle/LevelController.h"
#include "game/idle/UpgradeController.h"
#include "game/idle/UpgradeData.h"
#include "tests/support/TestWorld.h"

using namespace IdleFramework;

namespace {

// Plays a small economy loaded from a scene file, waits until the save system has stored it, and
// checks what was written and what a fresh load brings back. The fixture puts this scene and
// copies of the shipped data assets into a temporary folder and makes that the asset root.
// LoadScene then yields the manager through which the tests reach currencies, the upgrade and the
// player level. Saved values sit under the id of the SavedEntity, in keys that begin with each
// component's prefix, so the ids and prefixes here must match those the tests look up.
const char* kScene = R"({
  "name": "Idle",
  "objects": [
    { "name": "Save", "components": [ { "type": "SaveManager" } ] },
    { "name": "Economy",
      "components": [
        { "type": "SavedEntity", "id": "economy" },
        { "type": "IdleManager",
          "currencies": [ { "object": "Economy/Coins" }, { "object": "Economy/Gems" } ],
          "upgrades": [ { "object": "Economy/Speed" } ],
          "playerLevel": { "object": "Economy/Player" } } ],
      "children": [
        { "name": "Coins", "components": [ { "type": "CurrencyController", "id": "coins", "prefix": "coins",
                                             "currencyData": { "asset": "Coins" }, "amount": 25 } ] },
        { "name": "Gems", "components": [ { "type": "CurrencyController", "id": "gems", "prefix": "gems",
                                            "currencyData": { "asset": "Gems" } } ] },
        { "name": "Speed", "components": [ { "type": "UpgradeController", "id": "speed", "prefix": "speed",
                                             "upgradeData": { "asset": "Speed" }, "basePrice": 10,
                                             "increaseMethod": "Percent", "priceIncrease": 0.5 } ] },
        { "name": "Player",
          "components": [ { "type": "LevelController", "prefix": "player",
                            "levelModifier": { "object": "Economy/Player/Need" } } ],
          "children": [ { "name": "Need", "components": [ { "type": "StaticModifierController", "modifier": 10 } ] } ] }
      ] }
  ]
})";

// Reads in binary so that the copy is byte for byte the same. A file that cannot be opened gives
// an empty string, not an error.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class SaveRestore : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  testing_support::TempDir assets;

  void SetUp() override {
    // The game's own currency and upgrade assets, next to a test scene.
    namespace fs = std::filesystem;
    fs::path shipped = fs::path(engine::Application::assetsPath()) / "data" / "idle";
    for (const char* f : {"Coins.json", "Gems.json", "upgrades/Speed.json"})
      assets.Write(std::string("data/idle/") + f, ReadFile(shipped / f));
    assets.Write("scenes/Idle.json", kScene);
    // The root is switched only once the files are in place, as everything loaded later is looked
    // up under it.
    engine::AssetDatabase::Get().SetRoot(assets.path());
  }

  // Uses EXPECT because gtest's ASSERT macros work only in functions returning void. A failed load
  // therefore still returns, and callers check the manager for null.
  IdleManager* LoadScene() {
    EXPECT_TRUE(engine::SceneManager::LoadSceneFileNow("scenes/Idle.json"));
    tw.Step();
    return IdleManager::Instance();
  }
  static CurrencyController* Currency(IdleManager* m, const char* id) { return m->GetCurrency(std::string(id)); }
  static UpgradeController* Speed(IdleManager* m) {
    // Starts as null because the result of TryGetUpgrade is not looked at; a lookup that writes
    // nothing gives null.
    UpgradeController* u = nullptr;
    m->TryGetUpgrade("speed", u);
    return u;
  }
  // Takes the text stored before, or an empty string when there was none, and returns the stored
  // text; callers take an empty result as nothing saved.
  std::string StepUntilSaved(const std::string& previous) { return tw.StepUntilStored("save_data", previous); }
};

TEST_F(SaveRestore, BalancesBoughtLevelsLevelAndExperienceComeBackAfterARestart) {
  IdleManager* m = LoadScene();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(Currency(m, "coins")->Amount(), 25);
  EXPECT_EQ(Currency(m, "gems")->Amount(), 0);

  // The scene gives 25 coins and the first level costs 10, so buying it leaves 15.
  ASSERT_TRUE(Speed(m)->CanUpgrade());
  Speed(m)->Upgrade();
  Currency(m, "gems")->AddAmount(7);
  // The Need modifier asks for 10 experience per level. 4 + 6 reaches it exactly, giving level 1
  // with nothing left over, and the last 3 remain as progress.
  m->PlayerLevel()->AddXp(4);
  m->PlayerLevel()->AddXp(6);
  m->PlayerLevel()->AddXp(3);

  std::string text = StepUntilSaved("");
  ASSERT_FALSE(text.empty()) << "nothing was saved";
  // The entry is copied out of the temporary document. A key that is absent reads as null, so it
  // fails the comparisons below without throwing.
  nlohmann::json data = nlohmann::json::parse(text)["entities"]["economy"]["data"];
  EXPECT_EQ(data["coins_amount"], 15.0);
  EXPECT_EQ(data["gems_amount"], 7.0);
  EXPECT_EQ(data["speed_level"], 1);
  EXPECT_EQ(data["player_level"], 1);
  EXPECT_EQ(data["player_xp"], 3.0);

  // A restart: the objects go, the data assets are read anew, the scene
  // file (with its designer starting balance of 25) is loaded again.
  tw.world.UnloadScenes();
  // Without this the currency and upgrade assets would still mirror the values of the first run,
  // and the checks on them would prove nothing about loading.
  engine::AssetDatabase::Get().Clear();
  engine::AssetDatabase::Get().SetRoot(assets.path());
  m = LoadScene();
  ASSERT_NE(m, nullptr);
  // 15 is the saved balance; 25 would mean that the scene's starting amount had won over it.
  EXPECT_EQ(Currency(m, "coins")->Amount(), 15);
  EXPECT_EQ(Currency(m, "coins")->CurrencyData()->Amount(), 15);
  EXPECT_EQ(Currency(m, "gems")->Amount(), 7);
  UpgradeController* speed = Speed(m);
  EXPECT_EQ(speed->Level(), 1);
  // The price is not among the saved values checked above. It follows from the restored level: 10
  // * 1.5 = 15.
  EXPECT_FLOAT_EQ(speed->CurrentPrice(), 15);
  EXPECT_FLOAT_EQ(speed->UpgradeData()->currentPrice, 15);
  EXPECT_EQ(m->PlayerLevel()->CurrentLevel(), 1);
  EXPECT_EQ(m->PlayerLevel()->CurrentXp(), 3);
}

// Equal writes raise no event, so saving cannot depend on OnInvalidate alone. The test counts the
// events and waits for the save separately.
TEST_F(SaveRestore, WritingTheBalanceItAlreadyHasStillMarksTheEntityForSaving) {
  IdleManager* m = LoadScene();
  tw.StepSeconds(3);  // the start-up leaves nothing dirty
  // Makes sure that the save found later comes from the SetAmount call and not from loading the
  // scene.
  EXPECT_FALSE(engine::PreferenceStore::Current().HasKey("save_data"));
  int raised = 0;
  Currency(m, "coins")->OnInvalidate.Add([&](engine::Object*, const engine::EventArgs&) { ++raised; });
  Currency(m, "coins")->SetAmount(25);
  EXPECT_EQ(raised, 0);
  std::string text = StepUntilSaved("");
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(nlohmann::json::parse(text)["entities"]["economy"]["data"]["coins_amount"], 25.0);
}

}  // namespace
