// Writes killed mid-way leave temporaries next to the preference file and the
// save file; the next start removes those whose writer is gone and reads the
// whole file as it was.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "tests/support/GonePid.h"
#include "tests/game/save/SaveFixture.h"

namespace save_test {
namespace {

namespace fs = std::filesystem;

using testing_support::GonePid;

enum class Opener { PreferenceStore, SaveManager };

struct StartCase {
  const char* name;
  const char* file;
  const char* wholeText;
  Opener opener;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StaleTemporariesAtStart : public SaveScene, public ::testing::WithParamInterface<StartCase> {
 protected:
  void TearDown() override { engine::PreferenceStore::UseMemory(); }
  // Opens the file as the game's start does; returns the value it read.
  int Start() {
    if (GetParam().opener == Opener::PreferenceStore)
      return engine::PreferenceStore::UseFile(tw.dataDir.path() + "/preferences.json").GetInt("best", -1);
    MakeManager(Location::PersistentDataPath);
    Counter* counter = MakeCounter(MakeEntity("hero"), "value", -1);
    tw.Step();
    return counter->value;
  }
};

TEST_P(StaleTemporariesAtStart, OnesOfGoneWritersAreRemovedAndTheFileIsRead) {
  const StartCase& c = GetParam();
  const fs::path dir(tw.dataDir.path());
  tw.dataDir.Write(c.file, c.wholeText);
  const std::string gone = std::string(c.file) + ".tmp-" + std::to_string(GonePid()) + "-4";
  const std::string older = std::string(c.file) + ".tmp";
  const std::string running = std::string(c.file) + ".tmp-" + std::to_string(::getppid()) + "-0";
  for (const std::string& name : {gone, older, running}) tw.dataDir.Write(name, "{\"half");

  EXPECT_EQ(Start(), 7);
  EXPECT_FALSE(fs::exists(dir / gone));
  EXPECT_FALSE(fs::exists(dir / older));
  EXPECT_TRUE(fs::exists(dir / running)) << "its writer may be writing it now";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, StaleTemporariesAtStart,
    ::testing::Values(StartCase{"PreferenceFile", "preferences.json", R"({"best": {"type": "int", "value": 7}})",
                                Opener::PreferenceStore},
                      StartCase{"SaveFile", "save_data.json", R"({"entities":{"hero":{"data":{"value":7}}}})",
                                Opener::SaveManager}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace save_test
