// The shipped game with a damaged save: a value of the wrong kind under a
// key it reads, values it does not know (lists, records, non-finite floats).
// The game loads, says what it could not read and where, keeps everything
// it does not understand and goes on saving.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/data/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/save/BaseSaveManager.h"
#include "game/save/SaveData.h"
#include "game/save/SavedEntity.h"
#include "tests/support/TestWorld.h"

namespace {

using EntitySaveSystem::BaseSaveManager;
using EntitySaveSystem::SaveData;
using EntitySaveSystem::SavedEntity;

// One wrong value for `first-run`. `firstRun` is spliced into the save as it stands, so it must be
// valid JSON by itself, quotes included; `problem` has to use the words of the logged error.
struct Damage {
  const char* name;
  const char* firstRun;  // the JSON under "first-run"
  const char* problem;   // how the error line describes it
};
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

// `log` is declared after `tw`, so the capture is constructed once the world is set up and
// destroyed before the world is.
class DamagedSaveInTheShippedGame : public ::testing::TestWithParam<Damage> {
 protected:
  testing_support::TestWorld tw;
  engine::LogCapture log;
};

TEST_P(DamagedSaveInTheShippedGame, LoadsReportsKeepsWhatItCannotReadAndGoesOnSaving) {
  // Only the value of `first-run` differs between cases. The three keys after it are compared
  // again once the game has saved. The Null case starts its record with
  // {"first-run":null,"inventory":...
  const std::string damaged = std::string(R"({"entities":{"game":{"data":{"first-run":)") + GetParam().firstRun +
                              R"(,"inventory":[1,{"id":"sword"}],"pos":{"x":1.5},"speed":"-Infinity"}}}})";
  // Has to come after `tw` has switched to the in-memory store and before the scene loads, so that
  // the load finds this text.
  engine::PreferenceStore::Current().SetString("save_data", damaged);
  ASSERT_TRUE(engine::SceneManager::LoadBuildList());
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
  tw.Step(10);

  // Expects one error for the whole record, so a missing or repeated report fails as well. The
  // remark in brackets belongs to the text value alone and is picked by the case name "Maybe";
  // renaming that case below would drop it from the expected text.
  EXPECT_EQ(log.Count(engine::LogLevel::Error,
                      std::string("[SaveManager::LoadData] saved entity 'game' on 'Game': GameManager stopped reading "
                                  "its record: key 'first-run' holds ") +
                          GetParam().problem + ", which cannot be read as bool" +
                          (std::string(GetParam().name) == "Maybe" ? " (the text is neither true nor false)" : "") +
                          "; it keeps its current values for the rest"),
            1u)
      << [&] {
           // gtest evaluates a streamed message only on failure, so this list of the captured
           // lines costs nothing when the count is right.
           std::string all;
           for (auto& l : log.lines()) all += l.text + "\n";
           return all;
         }();
  ASSERT_NE(GameManager::Instance(), nullptr) << "the game runs";
  EXPECT_FALSE(GameManager::Instance()->firstRun);
  EXPECT_TRUE(engine::PreferenceStore::Current().HasKey("save_data"));
  EXPECT_FALSE(engine::PreferenceStore::Current().HasKey("save_data.unreadable")) << "the text was readable";

  // A listener stand-in that writes a float JSON has no number for.
  SavedEntity* entity = engine::FindObjectOfType<SavedEntity>();
  ASSERT_NE(entity, nullptr);
  entity->savedData->SetValue("drift", std::nanf(""));
  // The damaged text is still in the store, so it is passed as the previous one; otherwise the
  // wait would end at once with the text put in above.
  const std::string first = tw.StepUntilStored("save_data", damaged);
  ASSERT_FALSE(first.empty()) << "nothing was saved";
  const auto data = nlohmann::json::parse(first)["entities"]["game"]["data"];
  EXPECT_EQ(data["first-run"], false) << "the game manager's own value replaces the damaged one";
  // Both sides are parsed JSON, so spacing and key order in the stored text do not matter.
  EXPECT_EQ(data["inventory"], nlohmann::json::parse(R"([1,{"id":"sword"}])"));
  EXPECT_EQ(data["pos"], nlohmann::json::parse(R"({"x":1.5})"));
  EXPECT_EQ(data["speed"], "-Infinity");
  EXPECT_EQ(data["drift"], "NaN");

  // Going from NaN to Infinity also makes the next saved text differ from `first`, which the wait
  // below needs to recognise a second save.
  entity->savedData->SetValue("drift", std::numeric_limits<float>::infinity());
  BaseSaveManager<SaveData>::SetDirty(GameManager::Instance(), false);
  const std::string second = tw.StepUntilStored("save_data", first);
  ASSERT_FALSE(second.empty()) << "saving stopped";
  EXPECT_EQ(nlohmann::json::parse(second)["entities"]["game"]["data"]["drift"], "Infinity");
}

INSTANTIATE_TEST_SUITE_P(Values, DamagedSaveInTheShippedGame,
                         ::testing::Values(Damage{"Null", "null", "null"},
                                           Damage{"Maybe", R"("maybe")", "a string value"},
                                           Damage{"List", "[true]", "a list value"},
                                           Damage{"Object", R"({"on":true})", "an object value"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
