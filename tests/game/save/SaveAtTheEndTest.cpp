// Quitting, or unloading the scene, while a save is being written on a slow
// disk: the save in flight and the changes made since are both stored, the
// file is whole, no temporary is left, and the next load reads them. A disk
// that never finishes holds the quit only for the bound it is given.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "tests/game/save/SaveFixture.h"

namespace save_test {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

constexpr const char* kPreferencesFile = "preferences.json";

// Every flush takes this long while it is in scope.
class SlowFlush {
 public:
  explicit SlowFlush(int ms) {
    delayMs = ms;
    engine::AtomicFile::SetFlushObserver([](const std::string&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    });
  }
  ~SlowFlush() { engine::AtomicFile::SetFlushObserver(nullptr); }

 private:
  static inline int delayMs = 0;
};

// Every flush waits until Release(): a disk that hangs.
class HeldFlush {
 public:
  HeldFlush() {
    released = false;
    engine::AtomicFile::SetFlushObserver([](const std::string&) {
      std::unique_lock lock(mutex);
      changed.wait(lock, [] { return released; });
    });
  }
  void Release() {
    {
      std::lock_guard lock(mutex);
      released = true;
    }
    changed.notify_all();
  }
  ~HeldFlush() {
    Release();
    engine::AtomicFile::SetFlushObserver(nullptr);
  }

 private:
  static inline std::mutex mutex;
  static inline std::condition_variable changed;
  static inline bool released = false;
};

// The game's own world, so that a test can end it as quitting does.
struct Game {
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  SaveManager* manager = nullptr;
  Counter* counter = nullptr;

  explicit Game(Location location) { Build(location); }
  // A save manager and one entity, "hero", with one counter.
  void Build(Location location) {
    manager = engine::SceneObject::Create("Save")->AddComponent<SaveManager>();
    manager->saveLocation = location;
    auto* hero = engine::SceneObject::Create("hero")->AddComponent<SavedEntity>();
    hero->id = "hero";
    auto* holder = world->CreateObject("value", &hero->transform());
    holder->SetActive(false);
    counter = holder->AddComponent<Counter>();
    holder->SetActive(true);
  }
  void Step() { world->Step(1.0f / 60.0f); }
};

enum class End { Quit, SceneReload };

struct EndCase {
  const char* name;
  End end;
  Location location;
  // The game starts from a save text it cannot read (kept aside at load),
  // so that no save file exists while the first save is written.
  bool unreadableBefore;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class SaveAtTheEnd : public ::testing::TestWithParam<EndCase> {
 protected:
  testing_support::TestWorld tw;
  engine::LogCapture log;

  void SetUp() override {
    if (GetParam().location == Location::Preferences) engine::PreferenceStore::UseFile(File(kPreferencesFile));
    if (!GetParam().unreadableBefore) return;
    if (GetParam().location == Location::Preferences) {
      engine::PreferenceStore::Current().SetString("save_data", "{not a save");
      engine::PreferenceStore::Current().Save();
    } else {
      tw.dataDir.Write("save_data.json", "{not a save");
    }
  }
  void TearDown() override { engine::PreferenceStore::UseMemory(); }

  std::string File(const std::string& name) const { return tw.dataDir.path() + "/" + name; }
  // What the next start of the game would read.
  std::string StoredOnDisk() const {
    if (GetParam().location == Location::PersistentDataPath) return EntitySaveSystem::FileUtils::LoadFile("save_data.json");
    return engine::PreferenceStore(File(kPreferencesFile)).GetString("save_data", "");
  }
  std::vector<std::string> Temporaries() const {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(tw.dataDir.path()))
      if (e.path().filename().string().find(".tmp") != std::string::npos) found.push_back(e.path().filename().string());
    return found;
  }
};

TEST_P(SaveAtTheEnd, TheSaveInFlightAndTheChangesSinceAreStoredWhole) {
  const EndCase& c = GetParam();
  SlowFlush slow(300);
  auto game = std::make_unique<Game>(c.location);
  game->Step();  // the start-up load
  game->counter->Set(1, true);  // a save starts; its flush is slow
  game->counter->Set(2);        // changed since, not saved yet

  if (c.end == End::SceneReload) {
    game->world->UnloadScenes();
    game->Build(c.location);
    game->Step();  // the next scene's load
    EXPECT_EQ(game->counter->value, 2) << "the next scene reads what the last one changed";
  }
  // Quitting, as the program does: the world ends, the saves it left
  // finish, the preference file is written for the last time.
  game.reset();
  ASSERT_TRUE(Manager::FinishPendingSaves(30));
  engine::PreferenceStore::Current().Save();

  const std::string text = StoredOnDisk();
  ASSERT_FALSE(text.empty()) << "no save was left at all";
  EXPECT_EQ(SaveData::FromText(text)->entities.at("hero").GetValue("value", -1), 2) << text;
  EXPECT_EQ(Temporaries(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Ends, SaveAtTheEnd,
    ::testing::Values(EndCase{"QuitWithTheSaveFile", End::Quit, Location::PersistentDataPath, false},
                      EndCase{"QuitWithThePreferenceStore", End::Quit, Location::Preferences, false},
                      EndCase{"QuitAfterAnUnreadableSaveFile", End::Quit, Location::PersistentDataPath, true},
                      EndCase{"QuitAfterAnUnreadablePreference", End::Quit, Location::Preferences, true},
                      EndCase{"SceneReloadWithTheSaveFile", End::SceneReload, Location::PersistentDataPath, false},
                      EndCase{"SceneReloadWithThePreferenceStore", End::SceneReload, Location::Preferences, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveAtTheEndOnAHungDisk, QuitWaitsOnlyAsLongAsItsBoundAndTheFileStaysWhole) {
  testing_support::TestWorld tw;
  engine::LogCapture log;
  tw.dataDir.Write("save_data.json", R"({"entities":{"hero":{"data":{"value":7}}}})");
  HeldFlush held;
  auto game = std::make_unique<Game>(Location::PersistentDataPath);
  game->Step();
  ASSERT_EQ(game->counter->value, 7);
  game->counter->Set(8, true);  // its flush never ends by itself
  game.reset();

  EXPECT_FALSE(Manager::FinishPendingSaves(0.2));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[SaveManager] 2 saves were still being written after 0.2 s; the game "
                                            "ends without them (the save stored before stays whole)"));
  EXPECT_EQ(EntitySaveSystem::FileUtils::LoadFile("save_data.json"), R"({"entities":{"hero":{"data":{"value":7}}}})");

  held.Release();
  EXPECT_TRUE(Manager::FinishPendingSaves(30));
  EXPECT_EQ(EntitySaveSystem::FileUtils::LoadFile("save_data.json"), R"({"entities":{"hero":{"data":{"value":8}}}})");
}

}  // namespace
}  // namespace save_test
