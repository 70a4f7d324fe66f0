// A player's save must survive the game being killed at any moment. A child
// process saves in a tight loop and tells the parent, through a pipe, each
// time it flushes a write; the parent kills it a random moment after the
// first such signal, so the kills land in the writes however slowly the
// child starts (sanitizer builds start many times slower). After every kill
// the stored text must read back whole, and the temporary a kill left must
// be gone once the next child has started. Three writers are tried: the
// save file (the save worker), the save text in the preference store and
// plain preference keys (both written by the store's writer thread).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/game/save/SaveFixture.h"

namespace save_test {
namespace {

namespace fs = std::filesystem;

constexpr int kEntities = 300;
constexpr int kKeys = 200;
constexpr int kKills = 120;
constexpr const char* kChildDir = "SAVE_CRASH_CHILD_DIR";
constexpr const char* kChildWriter = "SAVE_CRASH_CHILD_WRITER";
constexpr const char* kChildSignal = "SAVE_CRASH_CHILD_SIGNAL_FD";
constexpr const char* kPreferencesFile = "preferences.json";
// The child's disk is made this much slower at each flush, so that a kill
// timed from its signal lands inside a write often enough in every build.
constexpr int kFlushMs = 3;
// Kills land this long at most after the child's first signal.
constexpr int kKillWindowUs = 6000;

enum class Writer { SaveFile, SaveInPreferences, PreferenceKeys };

const char* Name(Writer w) {
  switch (w) {
    case Writer::SaveFile: return "SaveFile";
    case Writer::SaveInPreferences: return "SaveInPreferences";
    case Writer::PreferenceKeys: return "PreferenceKeys";
  }
  return "";
}

void PrintTo(Writer w, std::ostream* os) { *os << Name(w); }

std::string KeyName(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "key-%04d", i);
  return name;
}

int g_signalFd = -1;
void SignalAndSlowDown(const std::string&) {
  const char byte = 's';
  [[maybe_unused]] const ssize_t n = ::write(g_signalFd, &byte, 1);  // non-blocking: a full pipe is fine
  std::this_thread::sleep_for(std::chrono::milliseconds(kFlushMs));
}

// Runs only inside the child process started below.
TEST_F(SaveScene, CrashChildSavesForever) {
  const char* dir = std::getenv(kChildDir);
  if (!dir) GTEST_SKIP() << "runs only as the crash test's child";
  g_signalFd = std::atoi(std::getenv(kChildSignal));
  engine::AtomicFile::SetFlushObserver(&SignalAndSlowDown);
  engine::Application::SetPersistentDataPath(dir);
  const std::string writer = std::getenv(kChildWriter);
  if (writer != Name(Writer::SaveFile)) engine::PreferenceStore::UseFile(std::string(dir) + "/" + kPreferencesFile);

  if (writer == Name(Writer::PreferenceKeys)) {
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    for (int round = store.GetInt(KeyName(0), 0) + 1;; ++round) {
      for (int i = 0; i < kKeys; ++i) store.SetInt(KeyName(i), round);
      store.WaitForWrites();
    }
  }
  MakeManager(writer == Name(Writer::SaveFile) ? Location::PersistentDataPath : Location::Preferences)->logging = false;
  std::vector<Counter*> counters;
  for (int i = 0; i < kEntities; ++i) counters.push_back(MakeCounter(MakeEntity("entity-" + std::to_string(i))));
  tw.Step();
  for (int round = counters[0]->value + 1;; ++round) {
    for (Counter* c : counters) c->Set(round);
    Manager::SetDirty(counters[0], true);
    FinishSave();
  }
}

class SaveCrash : public ::testing::TestWithParam<Writer> {
 protected:
  testing_support::TempDir dir;

  std::string TargetFile() const { return GetParam() == Writer::SaveFile ? "save_data.json" : kPreferencesFile; }
  // The temporaries next to the target file, by name.
  std::vector<std::string> Temporaries() const {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename().string().starts_with(TargetFile() + ".tmp")) found.push_back(e.path().filename().string());
    return found;
  }

  // Starts a child; returns its pid and the read end of its signal pipe.
  std::pair<pid_t, int> StartChild() {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      ::close(fds[0]);
      // The child's own test output would bury the parent's.
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, STDOUT_FILENO);
      ::dup2(quiet, STDERR_FILENO);
      ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
      setenv(kChildDir, dir.path().c_str(), 1);
      setenv(kChildWriter, Name(GetParam()), 1);
      setenv(kChildSignal, std::to_string(fds[1]).c_str(), 1);
      execl("/proc/self/exe", "test_game_save", "--gtest_filter=SaveScene.CrashChildSavesForever", nullptr);
      _exit(127);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
  }

  // True once `count` bytes came through the pipe (at most two minutes).
  static bool WaitForSignals(int fd, int count) {
    for (int got = 0; got < count;) {
      pollfd wait{fd, POLLIN, 0};
      if (::poll(&wait, 1, 120'000) != 1 || !(wait.revents & POLLIN)) return false;
      char bytes[8];
      const ssize_t n = ::read(fd, bytes, std::min<int>(sizeof bytes, count - got));
      if (n <= 0) return false;
      got += static_cast<int>(n);
    }
    return true;
  }

  // The stored text as the next launch would find it (opening the
  // preference store removes the kill's temporary, as a start does).
  std::string StoredAfterKill() {
    testing_support::TestWorld reader;  // for the data folder only
    engine::Application::SetPersistentDataPath(dir.path());
    if (GetParam() == Writer::SaveFile) return EntitySaveSystem::FileUtils::LoadFile("save_data.json");
    engine::LogCapture log;
    engine::PreferenceStore store(dir.path() + "/" + kPreferencesFile);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "the preference file was damaged";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "the preference file was damaged";
    if (GetParam() == Writer::SaveInPreferences) return store.GetString("save_data", "");
    // Each round sets the keys in order, and a write copies them all at one
    // moment, maybe half way through a round (the very first one: only the
    // keys set so far): so the keys held are the first ones, and none holds
    // a later round than the key before it.
    if (!store.HasKey(KeyName(0))) return {};
    const int first = store.GetInt(KeyName(0), -1);
    int previous = first;
    bool ended = false;
    for (int i = 0; i < kKeys; ++i) {
      if (!store.HasKey(KeyName(i))) {
        ended = true;
        continue;
      }
      EXPECT_FALSE(ended) << KeyName(i) << " is held but a key before it is not";
      const int v = store.GetInt(KeyName(i), -1);
      EXPECT_GE(v, 1) << KeyName(i);
      EXPECT_LE(v, previous) << KeyName(i) << " holds a later round than the key before it";
      previous = v;
    }
    return std::to_string(first);
  }

  // The round the text holds; fails the test when it is not whole.
  int RoundOf(const std::string& text, int kill) {
    if (GetParam() == Writer::PreferenceKeys) return std::stoi(text);
    std::shared_ptr<SaveData> tree;
    EXPECT_NO_THROW(tree = SaveData::FromText(text)) << "kill " << kill << " left: " << text.substr(0, 200);
    if (!tree) return -1;
    EXPECT_EQ(tree->entities.size(), static_cast<std::size_t>(kEntities));
    const int round = tree->entities.begin()->second.GetValue("value", -1);
    for (const auto& [id, record] : tree->entities) EXPECT_EQ(record.GetValue("value", -1), round) << id;
    return round;
  }
};

TEST_P(SaveCrash, StoredTextIsWholeAfterEveryKillAndTheKillsLandInWrites) {
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> delayUs(0, kKillWindowUs);
  int lastRound = 0, killsAfterASave = 0, killsInAWrite = 0;
  std::vector<std::string> leftByTheLastKill;
  for (int kill = 1; kill <= kKills; ++kill) {
    auto [pid, signal] = StartChild();
    ASSERT_GT(pid, 0);
    // Waits for the child's first flush, however long its start takes; the
    // first child, for its second, so that a whole text is stored before
    // the first kill and every kill has one to keep.
    const bool signalled = WaitForSignals(signal, kill == 1 ? 2 : 1);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ::close(signal);
    ASSERT_TRUE(signalled) << "kill " << kill << ": the child never started writing";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;

    // The child started, so it removed what the kill before left.
    for (const std::string& name : leftByTheLastKill)
      EXPECT_FALSE(fs::exists(fs::path(dir.path()) / name)) << "kill " << kill << ": " << name << " was not removed";
    leftByTheLastKill = Temporaries();
    if (!leftByTheLastKill.empty()) ++killsInAWrite;

    const std::string text = StoredAfterKill();
    if (::testing::Test::HasFailure()) return;
    if (text.empty()) continue;
    ++killsAfterASave;
    const int round = RoundOf(text, kill);
    if (::testing::Test::HasFailure()) return;
    EXPECT_GE(round, lastRound) << "an older text came back";
    lastRound = round;
  }
  std::printf("[ kills    ] %s: %d kills, %d in a write, %d after a save, last round %d\n", Name(GetParam()), kKills,
              killsInAWrite, killsAfterASave, lastRound);
  EXPECT_GE(killsInAWrite, kKills / 3) << "too few kills landed while a file was being written";
  EXPECT_EQ(killsAfterASave, kKills) << "a kill left nothing stored";
  EXPECT_GT(lastRound, 1);
}

INSTANTIATE_TEST_SUITE_P(Writers, SaveCrash,
                         ::testing::Values(Writer::SaveFile, Writer::SaveInPreferences, Writer::PreferenceKeys),
                         [](const auto& info) { return std::string(Name(info.param)); });

}  // namespace
}  // namespace save_test
