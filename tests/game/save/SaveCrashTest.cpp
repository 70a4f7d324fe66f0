// A player's save must survive the game being killed at any moment: a child
// process saves in a tight loop and is killed at random times; after every
// kill the file must read back as one whole tree.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "engine/platform/Application.h"
#include "tests/game/save/SaveFixture.h"

namespace save_test {
namespace {

constexpr int kEntities = 300;
constexpr const char* kChildDir = "SAVE_CRASH_CHILD_DIR";

// Runs only inside the child process started below.
TEST_F(SaveScene, CrashChildSavesForever) {
  const char* dir = std::getenv(kChildDir);
  if (!dir) GTEST_SKIP() << "runs only as the crash test's child";
  engine::Application::SetPersistentDataPath(dir);
  MakeManager(Location::PersistentDataPath)->logging = false;
  std::vector<Counter*> counters;
  for (int i = 0; i < kEntities; ++i) counters.push_back(MakeCounter(MakeEntity("entity-" + std::to_string(i))));
  tw.Step();
  for (int round = counters[0]->value + 1;; ++round) {
    for (Counter* c : counters) c->Set(round);
    Manager::SetDirty(counters[0], true);
    FinishSave();
  }
}

TEST(SaveCrash, FileIsWholeAfterEveryKill) {
  testing_support::TempDir dir;
  const std::string file = dir.path() + "/save_data.json";
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> delayMs(1, 40);
  int lastRound = 0, kills = 0, killsAfterASave = 0;
  for (int attempt = 0; kills < 120 && attempt < 400; ++attempt) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      setenv(kChildDir, dir.path().c_str(), 1);
      execl("/proc/self/exe", "test_game_save", "--gtest_filter=SaveScene.CrashChildSavesForever", nullptr);
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(attempt == 0 ? 300 : delayMs(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;
    ++kills;

    std::string text;
    {
      testing_support::TestWorld reader;  // for the data folder only
      engine::Application::SetPersistentDataPath(dir.path());
      text = EntitySaveSystem::FileUtils::LoadFile("save_data.json");
    }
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

}  // namespace
}  // namespace save_test
