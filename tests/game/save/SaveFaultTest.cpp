// How the save manager keeps the player's progress when something goes wrong.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <filesystem>

#include "tests/game/save/SaveFixture.h"

namespace save_test {
namespace {

using engine::LogLevel;
namespace fs = std::filesystem;

struct Unreadable {
  const char* name;
  Location location;
  const char* keptName;  // file name or preference key of the kept copy
};

class UnreadableText : public SaveScene, public ::testing::WithParamInterface<Unreadable> {
 protected:
  // Looks in the same kind of store as the save itself. A copy that was never made reads as empty
  // text in both, so comparing with the expected text also proves that it exists.
  std::string Kept(const std::string& name) {
    if (GetParam().location == Location::Preferences) return engine::PreferenceStore::Current().GetString(name, "");
    return EntitySaveSystem::FileUtils::LoadFile(name);
  }
};

TEST_P(UnreadableText, IsKeptAsideAndTheSessionStillSaves) {
  const Location where = GetParam().location;
  // Cut off right after the key, so the parser runs out of text before any value.
  const std::string broken = R"({"entities":{"hero":{"data":{"value":)";
  // Must be stored before the first step, which is when the manager loads.
  StoreText(broken, where);
  MakeManager(where);
  Counter* c = MakeCounter(MakeEntity("hero"), "value", 3);
  tw.Step();

  EXPECT_EQ(Kept(GetParam().keptName), broken);
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  const std::string error = log.lines().back().text;
  EXPECT_NE(error.find(GetParam().keptName), std::string::npos) << error;
  EXPECT_NE(error.find("not JSON"), std::string::npos) << error;
  // Carries on as with no data: the entity has a record and its value.
  EXPECT_NE(c->GetComponentInParent<SavedEntity>()->savedData, nullptr);
  // The counter passes its current value as the default when it loads, so 3 survives when the
  // record holds no value.
  EXPECT_EQ(c->value, 3);

  c->Set(4);
  // Set(4) only marks the entity dirty; these frames give the manager time to start a save by
  // itself. The loop below then finishes it if it is still in flight.
  tw.StepSeconds(2.1f);
  while (manager->saving) FinishSave();
  EXPECT_EQ(Stored(where), R"({"entities":{"hero":{"data":{"value":4}}}})");
  EXPECT_EQ(Kept(GetParam().keptName), broken);
}

TEST_P(UnreadableText, EarlierKeptCopyIsNotOverwritten) {
  const Location where = GetParam().location;
  // Takes the name the kept copy would get, so the new one must move to the same name with ".1"
  // added, as in save_data.json.unreadable.1.
  if (where == Location::Preferences) engine::PreferenceStore::Current().SetString(GetParam().keptName, "first");
  else tw.dataDir.Write(GetParam().keptName, "first");
  StoreText("[not a save", where);
  MakeManager(where);
  tw.Step();
  EXPECT_EQ(Kept(GetParam().keptName), "first");
  EXPECT_EQ(Kept(std::string(GetParam().keptName) + ".1"), "[not a save");
}

INSTANTIATE_TEST_SUITE_P(Locations, UnreadableText,
                         ::testing::Values(Unreadable{"File", Location::PersistentDataPath, "save_data.json.unreadable"},
                                           Unreadable{"Preferences", Location::Preferences, "save_data.unreadable"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveScene, TextThatCannotBeMadeIsLoggedAndSavedAgainLater) {
  MakeManager();
  StoreText(R"({"entities":{"hero":{"data":{"speed":1.0}}}})");
  auto* hero = MakeEntity("hero");
  tw.Step();
  // A listener stand-in that writes a value JSON cannot hold.
  Counter* c = MakeCounter(hero, "other");
  // C3 opens a two-byte UTF-8 sequence and "(" cannot continue it, so the text for this record
  // cannot be made.
  hero->savedData->SetValue("speed", "\xC3(");
  c->Set(1, true);
  FinishSave();
  EXPECT_FALSE(manager->saving);
  // Still dirty, so the changes are not lost: once the bad value is replaced below, the next save
  // goes out with no further call to Set. It also carries "other", which the failed save had
  // already put in the record.
  EXPECT_TRUE(manager->isDirty);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[SaveManager::SaveData] save_data: cannot write the save text: entity 'hero', key 'speed'"));
  EXPECT_EQ(Stored(), R"({"entities":{"hero":{"data":{"speed":1.0}}}})") << "the old text stays";

  hero->savedData->SetValue("speed", 2.0f);
  tw.StepSeconds(2.1f);
  while (manager->saving) FinishSave();
  EXPECT_EQ(Stored(), R"({"entities":{"hero":{"data":{"other":1,"speed":2.0}}}})");
}

TEST_F(SaveScene, FailedWriteKeepsTheOldFileAndIsRetriedUntilItWorks) {
  StoreText(R"({"entities":{"hero":{"data":{"value":1}}}})", Location::PersistentDataPath);
  MakeManager(Location::PersistentDataPath);
  Counter* c = MakeCounter(MakeEntity("hero"));
  tw.Step();
  const std::string longer(200, 'x');
  // The key changes only after the load, so the record keeps the loaded "value":1 and gains the
  // long key beside it. That is why the final text holds both.
  c->key = longer;  // a text longer than the limit below
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  // Unless ignored, this signal would kill the test process at the first write past 64 bytes.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 64;
  setrlimit(RLIMIT_FSIZE, &small);
  c->Set(2, true);
  FinishSave();
  // Three more frames with the limit still in place, so that retries fail too and the single error
  // counted below means something.
  tw.Step(3);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_TRUE(manager->saving) << "no other save starts while the write is pending";
  EXPECT_EQ(Stored(Location::PersistentDataPath), R"({"entities":{"hero":{"data":{"value":1}}}})");
  EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "one error per failed save, not one per retry";
  for (const auto& e : fs::directory_iterator(tw.dataDir.path()))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path().filename();
  // With the limit lifted, one frame must be enough for the pending write to succeed.
  tw.Step();
  EXPECT_FALSE(manager->saving);
  EXPECT_EQ(Stored(Location::PersistentDataPath),
            R"({"entities":{"hero":{"data":{"value":1,")" + longer + R"(":2}}}})");
}

// The worker reads the tree while the main thread loads, resets or refreshes;
// the tree must not change under it (run under the thread sanitizer).
class HandOff : public SaveScene {
 protected:
  static constexpr int kEntities = 400;
  std::vector<Counter*> counters;
  void SetUpScene(Location location = Location::PersistentDataPath) {
    MakeManager(location);
    for (int i = 0; i < kEntities; ++i) counters.push_back(MakeCounter(MakeEntity("e" + std::to_string(i)), "value"));
    tw.Step();
    // Set after the load and without saving, so these values are only in the counters until
    // StartSave sends them all in one save: e1 holds 1, e399 holds 399.
    for (int i = 0; i < kEntities; ++i) counters[i]->Set(i);
  }
  void StartSave() {
    // Entity e0 gets 1000 in place of 0, which marks the text of this save. A failed assertion
    // below ends only this helper, not the test that called it.
    counters[0]->Set(1000, true);
    ASSERT_TRUE(manager->saving);
  }
};

TEST_F(HandOff, RefreshDuringAFlightWaitsForTheText) {
  SetUpScene();
  StartSave();
  Counter* late = MakeCounter(MakeEntity("late"), "value", 5);
  // The new entity asks for its data while the worker may still be reading the tree. Its record
  // must not show up in the text being made, which holds the 400 entities from before.
  Manager::Refresh(late);
  FinishSave();
  const std::string text = Stored(Location::PersistentDataPath);
  EXPECT_EQ(text.find("\"late\""), std::string::npos) << "the flight's text is the tree as it was";
  auto tree = SaveData::FromText(text);
  ASSERT_EQ(tree->entities.size(), static_cast<std::size_t>(kEntities));
  EXPECT_EQ(tree->entities.at("e0").GetValue("value", 0), 1000);
  EXPECT_EQ(tree->entities.at("e399").GetValue("value", 0), 399);
}

TEST_F(HandOff, LoadAndResetDuringAFlight) {
  SetUpScene();
  StartSave();
  manager->LoadData();
  // Three changes hit the tree during the flight: a load, a new value and a reset. The stored text
  // must still have all 400 entities and e1 at 1, not -1.
  counters[1]->Set(-1);
  Manager::ResetData(counters[2], false);
  FinishSave();
  auto tree = SaveData::FromText(Stored(Location::PersistentDataPath));
  ASSERT_EQ(tree->entities.size(), static_cast<std::size_t>(kEntities));
  EXPECT_EQ(tree->entities.at("e1").GetValue("value", 0), 1);
}

class HandOffIn : public HandOff, public ::testing::WithParamInterface<Location> {};

TEST_P(HandOffIn, LoadDuringAFlightReadsTheTextOfThatFlight) {
  SetUpScene(GetParam());
  StartSave();
  counters[0]->value = 7;  // not saved: the load must bring back the flight's 1000
  manager->LoadData();
  // Checked with no frame in between, so LoadData itself has to bring back the values of the
  // unfinished save rather than the older stored text.
  EXPECT_EQ(counters[0]->value, 1000);
  EXPECT_EQ(counters[399]->value, 399);
  // The load must leave the worker's result in the queue, since FinishSave fails if none arrives.
  FinishSave();
  EXPECT_FALSE(manager->saving);
}

INSTANTIATE_TEST_SUITE_P(Locations, HandOffIn, ::testing::Values(Location::Preferences, Location::PersistentDataPath),
                         [](const auto& info) {
                           return std::string(info.param == Location::Preferences ? "Preferences" : "File");
                         });

TEST_F(HandOff, ManagerDestroyedDuringAFlight) {
  SetUpScene();
  StartSave();
  // The manager pointer dangles from here on, so FinishSave cannot be used; plain frames run
  // instead while the worker may still be busy.
  engine::DestroyImmediate(&manager->sceneObject());
  tw.Step(3);
  EXPECT_EQ(SaveManager::Instance(), nullptr);
}

}  // namespace
}  // namespace save_test
