// A write cut short by a crash or a kill leaves its temporary file behind;
// the next start removes those of writers that are gone, and nothing else.
#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "tests/engine/platform/TempFolder.h"
#include "tests/support/GonePid.h"

using engine::AtomicFile;
namespace fs = std::filesystem;

namespace {

using testing_support::GonePid;

// None is for file names that have no process id in them.
enum class Writer { Gone, Running, ThisProcess, None };

struct StaleCase {
  const char* name;
  // "{pid}" is replaced by the writer's process id.
  const char* file;
  Writer writer;
  bool removed;
};
// GoogleTest finds this function by argument type and prints the case name in messages instead of
// the raw bytes of the struct.
void PrintTo(const StaleCase& c, std::ostream* os) { *os << c.name; }

// With process id 4321, "prefs.json.tmp-{pid}-3" becomes "prefs.json.tmp-4321-3". A pattern
// without the placeholder comes back unchanged, whatever id was chosen.
std::string WithPid(std::string pattern, Writer writer) {
  // The parent process serves as the running writer: it is a different process from this one and
  // normally waits for the test to end.
  const pid_t pid = writer == Writer::Gone ? GonePid() : writer == Writer::Running ? ::getppid() : ::getpid();
  const std::size_t at = pattern.find("{pid}");
  // 5 is the length of "{pid}".
  if (at != std::string::npos) pattern.replace(at, 5, std::to_string(pid));
  return pattern;
}

class StaleTemporary : public ::testing::TestWithParam<StaleCase> {};

// Each case puts one leftover beside a whole prefs.json. The returned count and the folder must
// agree on whether it went, and the real file must stay as it was.
TEST_P(StaleTemporary, IsRemovedOnlyWhenItsWriterIsGone) {
  const StaleCase& c = GetParam();
  TempFolder folder;
  WriteText(folder.path() / "prefs.json", "whole");
  const std::string name = WithPid(c.file, c.writer);
  WriteText(folder.path() / name, "half");

  EXPECT_EQ(AtomicFile::RemoveStale(folder.File("prefs.json")), c.removed ? 1 : 0);
  EXPECT_EQ(fs::exists(folder.path() / name), !c.removed) << name;
  EXPECT_EQ(ReadText(folder.path() / "prefs.json"), "whole");
}

// A numbered leftover goes only if it belongs to the file asked about, has a number after the
// process id, and its writer is gone. The last three cases each break the name pattern, so they
// stay although no running process owns them.
INSTANTIATE_TEST_SUITE_P(
    Names, StaleTemporary,
    ::testing::Values(StaleCase{"OfAGoneWriter", "prefs.json.tmp-{pid}-3", Writer::Gone, true},
                      StaleCase{"OfAnOlderVersion", "prefs.json.tmp", Writer::None, true},
                      StaleCase{"OfARunningWriter", "prefs.json.tmp-{pid}-0", Writer::Running, false},
                      StaleCase{"OfThisProcess", "prefs.json.tmp-{pid}-0", Writer::ThisProcess, false},
                      StaleCase{"OfAnotherFile", "other.json.tmp-{pid}-0", Writer::Gone, false},
                      StaleCase{"NotNumbered", "prefs.json.tmp-{pid}-x", Writer::Gone, false},
                      StaleCase{"NoWriter", "prefs.json.tmp-notes", Writer::None, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The observer runs with the new bytes written and the old file still in place.
std::string g_seenTemporary, g_seenTarget;
// Gets the target from the temporary's name by cutting at ".tmp-": prefs.json.tmp-4321-0 gives
// prefs.json. The globals carry what was read back to the test.
void Observe(const std::string& temporary) {
  g_seenTemporary = ReadText(temporary);
  g_seenTarget = ReadText(temporary.substr(0, temporary.find(".tmp-")));
}

TEST(AtomicFileWrite, ReplacesTheFileOnlyAfterTheNewBytesAreWrittenAndLeavesNoTemporary) {
  TempFolder folder;
  WriteText(folder.path() / "prefs.json", "old");
  AtomicFile::SetFlushObserver(&Observe);
  const std::string why = AtomicFile::Write(folder.File("prefs.json"), "new");
  // The observer is shared by the whole process, so it is taken out again before other writes
  // could call it.
  AtomicFile::SetFlushObserver(nullptr);
  EXPECT_EQ(why, "");
  EXPECT_EQ(g_seenTemporary, "new");
  EXPECT_EQ(g_seenTarget, "old");
  EXPECT_EQ(ReadText(folder.path() / "prefs.json"), "new");
  // Counts what is left in the folder; a single entry means prefs.json is there and its temporary
  // is not.
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder.path())) ++files;
  EXPECT_EQ(files, 1);
}

}  // namespace
