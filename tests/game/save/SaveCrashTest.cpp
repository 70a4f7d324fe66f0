// A player's save must survive the game being killed at any moment: a child
// process saves in a tight loop and is killed at random times; after every
// kill the stored text must read back as one whole tree. Both places a save
// can live are tried: its own file (written by the save worker) and the
// preference store's file (written by the store's writer thread).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/game/save/SaveFixture.h"

namespace save_test {
namespace {

constexpr int kEntities = 300;
constexpr const char* kChildDir = "SAVE_CRASH_CHILD_DIR";
constexpr const char* kChildLocation = "SAVE_CRASH_CHILD_LOCATION";
constexpr const char* kPreferencesFile = "preferences.json";
// Made by the child once it has loaded, so that the kill lands while it
// saves, however long a loaded machine takes to start it.
constexpr const char* kReadyFile = "child-ready";

// Runs only inside the child process started below.
TEST_F(SaveScene, CrashChildSavesForever) {
  const char* dir = std::getenv(kChildDir);
  if (!dir) GTEST_SKIP() << "runs only as the crash test's child";
  engine::Application::SetPersistentDataPath(dir);
  const char* location = std::getenv(kChildLocation);
  const bool toPreferences = location && std::string(location) == "Preferences";
  if (toPreferences) engine::PreferenceStore::UseFile(std::string(dir) + "/" + kPreferencesFile);
  MakeManager(toPreferences ? Location::Preferences : Location::PersistentDataPath)->logging = false;
  std::vector<Counter*> counters;
  for (int i = 0; i < kEntities; ++i) counters.push_back(MakeCounter(MakeEntity("entity-" + std::to_string(i))));
  tw.Step();
  std::ofstream(std::string(dir) + "/" + kReadyFile) << "saving";
  for (int round = counters[0]->value + 1;; ++round) {
    for (Counter* c : counters) c->Set(round);
    Manager::SetDirty(counters[0], true);
    FinishSave();
  }
}

struct CrashCase {
  const char* name;
  Location location;
};
void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }

class SaveCrash : public ::testing::TestWithParam<CrashCase> {};

// The stored text as the next launch would find it; empty when there is none yet.
std::string StoredAfterKill(const std::string& dir, Location location) {
  testing_support::TestWorld reader;  // for the data folder only
  engine::Application::SetPersistentDataPath(dir);
  if (location == Location::PersistentDataPath) return EntitySaveSystem::FileUtils::LoadFile("save_data.json");
  engine::LogCapture log;
  std::string text;
  {
    engine::PreferenceStore store(dir + "/" + kPreferencesFile);
    text = store.GetString("save_data", "");
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "the preference file was damaged";
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "the preference file was damaged";
  return text;
}

TEST_P(SaveCrash, StoredTextIsWholeAfterEveryKill) {
  testing_support::TempDir dir;
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> delayMs(1, 40);
  int lastRound = 0, kills = 0, killsAfterASave = 0;
  for (int attempt = 0; kills < 120 && attempt < 400; ++attempt) {
    const std::string ready = dir.path() + "/" + kReadyFile;
    std::filesystem::remove(ready);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      setenv(kChildDir, dir.path().c_str(), 1);
      setenv(kChildLocation, GetParam().location == Location::Preferences ? "Preferences" : "File", 1);
      execl("/proc/self/exe", "test_game_save", "--gtest_filter=SaveScene.CrashChildSavesForever", nullptr);
      _exit(127);
    }
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         !std::filesystem::exists(ready) && std::chrono::steady_clock::now() < until;)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(attempt == 0 ? 300 : delayMs(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;
    ++kills;

    const std::string text = StoredAfterKill(dir.path(), GetParam().location);
    if (::testing::Test::HasFailure()) return;
    if (text.empty()) continue;
    ++killsAfterASave;
    std::shared_ptr<SaveData> tree;
    ASSERT_NO_THROW(tree = SaveData::FromText(text)) << "kill " << kills << " left: " << text.substr(0, 200);
    ASSERT_EQ(tree->entities.size(), static_cast<std::size_t>(kEntities));
    const int round = tree->entities.begin()->second.GetValue("value", -1);
    for (const auto& [id, record] : tree->entities) ASSERT_EQ(record.GetValue("value", -1), round) << id;
    EXPECT_GE(round, lastRound) << "an older tree came back";
    lastRound = round;
  }
  EXPECT_GE(kills, 100);
  EXPECT_GE(killsAfterASave, 100);
  EXPECT_GT(lastRound, 1);
}

INSTANTIATE_TEST_SUITE_P(Locations, SaveCrash,
                         ::testing::Values(CrashCase{"File", Location::PersistentDataPath},
                                           CrashCase{"Preferences", Location::Preferences}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace save_test
