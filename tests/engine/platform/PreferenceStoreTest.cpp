/*
 * Checks the key and value store behind the preferences: typed reads, refused values, saving to a
 * JSON file, and loading files that are damaged as a whole or in single entries. A change marks
 * the store dirty and is written in the background when auto save is on, or by Save when it is
 * off. Tests look at the result by opening a second PreferenceStore on the same path, which sees
 * only what reached the disk. Failures are read from the captured log.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceKind;
using engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {

// Sorted because directory_iterator gives names in no particular order, and the callers compare
// whole lists.
std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Looks for ".tmp" anywhere in a name, so it finds numbered and plain leftovers alike.
bool HasTempFiles(const fs::path& folder) {
  for (const auto& name : FilesIn(folder))
    if (name.find(".tmp") != std::string::npos) return true;
  return false;
}

}  // namespace

// ------------------------------------------------------------ kinds

struct KindCase {
  const char* name;
  std::function<void(PreferenceStore&)> set;
  // The three expected reads. Where they equal -1, -1.5 or "def", the read fell back to the
  // default passed in by the test.
  int asInt;
  float asFloat;
  std::string asString;
};

class PreferenceKindTest : public testing::TestWithParam<KindCase> {};

TEST_P(PreferenceKindTest, ReadsOfEachKindFollowTheConversionTable) {
  PreferenceStore store;
  GetParam().set(store);
  EXPECT_EQ(store.GetInt("k", -1), GetParam().asInt);
  EXPECT_EQ(store.GetFloat("k", -1.5f), GetParam().asFloat);
  EXPECT_EQ(store.GetString("k", "def"), GetParam().asString);
}

// Only a stored int crosses over: 7 reads as the float 7.0. A float isn't cut down to an int, and
// the text "12" isn't parsed as a number.
INSTANTIATE_TEST_SUITE_P(
    Table, PreferenceKindTest,
    testing::Values(KindCase{"Int", [](PreferenceStore& s) { s.SetInt("k", 7); }, 7, 7.0f, "def"},
                    KindCase{"Float", [](PreferenceStore& s) { s.SetFloat("k", 2.5f); }, -1, 2.5f, "def"},
                    KindCase{"String", [](PreferenceStore& s) { s.SetString("k", "12"); }, -1, -1.5f, "12"},
                    KindCase{"Missing", [](PreferenceStore&) {}, -1, -1.5f, "def"},
                    KindCase{"IntReplacedByString",
                             [](PreferenceStore& s) {
                               s.SetInt("k", 3);
                               // A later set replaces the kind together with the value, so the old
                               // int can no longer be read.
                               s.SetString("k", "x");
                             },
                             -1, -1.5f, "x"},
                    KindCase{"Deleted",
                             [](PreferenceStore& s) {
                               s.SetInt("k", 3);
                               // A deleted key reads like one that was never set, giving the
                               // caller's default for each kind.
                               s.DeleteKey("k");
                             },
                             -1, -1.5f, "def"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RejectedCase {
  const char* name;
  std::function<void(PreferenceStore&)> set;
};

class PreferenceRejectTest : public testing::TestWithParam<RejectedCase> {};

TEST_P(PreferenceRejectTest, UnstorableValueKeepsTheOldOneWithAnErrorNamingTheKey) {
  PreferenceStore store;
  // The old value is a string, so a refused SetFloat must leave the kind alone as well as the
  // value.
  store.SetString("volume", "old");
  LogCapture capture;
  GetParam().set(store);
  EXPECT_EQ(store.GetString("volume"), "old");
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "'volume'"));
}

// JSON has no way to write NaN or infinity, and the byte 0xff never occurs in valid UTF-8, so none
// of these could be saved and read back.
INSTANTIATE_TEST_SUITE_P(
    Table, PreferenceRejectTest,
    testing::Values(RejectedCase{"NaN", [](PreferenceStore& s) { s.SetFloat("volume", std::nanf("")); }},
                    RejectedCase{"Infinity",
                                 [](PreferenceStore& s) { s.SetFloat("volume", std::numeric_limits<float>::infinity()); }},
                    RejectedCase{"BadUtf8", [](PreferenceStore& s) { s.SetString("volume", "ab\xff"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ files

class PreferenceFileTest : public testing::Test {
 protected:
  std::string Path() const { return folder_.File("prefs.json"); }
  TempFolder folder_;
};

TEST_F(PreferenceFileTest, ValuesSurviveAReloadExactly) {
  // Holds what JSON must escape (quotes, a backslash, a newline, a tab) and a letter outside
  // ASCII.
  const std::string text = "Zoë \"quoted\" \\ \n tab\t";
  {
    // Lives only inside this block. Its writes must have reached the file by the time it is
    // destroyed, because the second store reads that file straight afterwards.
    PreferenceStore store(Path());
    store.SetInt("min", INT_MIN);
    store.SetInt("max", INT_MAX);
    store.SetFloat("tenth", 0.1f);
    store.SetFloat("big", FLT_MAX);
    // The smallest positive float, which would turn into 0 if too few digits were written or tiny
    // values were flushed.
    store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    store.SetFloat("third", 1.0f / 3.0f);
    store.SetString("text", text);
    store.SetString("", "empty key");
  }
  PreferenceStore again(Path());
  EXPECT_EQ(again.GetInt("min"), INT_MIN);
  EXPECT_EQ(again.GetInt("max"), INT_MAX);
  EXPECT_EQ(again.GetFloat("tenth"), 0.1f);
  EXPECT_EQ(again.GetFloat("big"), FLT_MAX);
  EXPECT_EQ(again.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(again.GetFloat("third"), 1.0f / 3.0f);
  EXPECT_EQ(again.GetString("text"), text);
  EXPECT_EQ(again.GetString(""), "empty key");
  // The kind is stored with the value and not guessed from how the number looks.
  EXPECT_EQ(again.KindOf("tenth"), PreferenceKind::Float);
  EXPECT_EQ(FilesIn(folder_.path()), std::vector<std::string>{"prefs.json"});

  // The file stays readable by a person: short floats, typed entries.
  const auto json = nlohmann::json::parse(ReadText(Path()));
  // The float is written with the fewest digits that bring it back. Written as a double, 0.1f
  // would appear as 0.10000000149011612.
  EXPECT_EQ(json["tenth"].dump(), R"({"type":"float","value":0.1})");
  EXPECT_EQ(json["max"].dump(), R"({"type":"int","value":2147483647})");
}

TEST_F(PreferenceFileTest, AutoSaveWritesEachChangeAndManualSaveWaits) {
  PreferenceStore store(Path());
  EXPECT_TRUE(store.autoSave());
  store.SetInt("coins", 5);
  // Auto save writes apart from the calling thread, so the file can be checked only after this
  // wait.
  store.WaitForWrites();
  EXPECT_FALSE(store.dirty());
  EXPECT_EQ(PreferenceStore(Path()).GetInt("coins"), 5);

  store.SetAutoSave(false);
  store.SetInt("coins", 6);
  EXPECT_TRUE(store.dirty());
  // Memory holds 6 while the file still holds 5: without auto save nothing is written until Save.
  EXPECT_EQ(PreferenceStore(Path()).GetInt("coins"), 5);
  EXPECT_TRUE(store.Save());
  EXPECT_FALSE(store.dirty());
  EXPECT_EQ(PreferenceStore(Path()).GetInt("coins"), 6);

  store.DeleteAll();
  // Auto save is still off, so the deletion needs this call to reach the file.
  store.Save();
  EXPECT_FALSE(PreferenceStore(Path()).HasKey("coins"));
}

TEST_F(PreferenceFileTest, ChangesMadeDuringAWriteGoIntoTheNextOne) {
  // A big value makes each write slow (tens of milliseconds), so the changes
  // below come while one is under way; written by the caller, each would be
  // a file of its own.
  PreferenceStore store(Path());
  // 8 << 20 is 8,388,608 characters, all of which go into every later write of the store as well.
  store.SetString("save_data", std::string(8 << 20, 'x'));
  constexpr int kChanges = 1000;
  for (int i = 1; i <= kChanges; ++i) store.SetInt("coins", i);
  store.WaitForWrites();
  EXPECT_FALSE(store.dirty());
  // One write per change would make 1001. Staying under 50 shows that changes arriving during a
  // write are gathered into the next one.
  EXPECT_LT(store.writeCount(), 50u);
  EXPECT_GE(store.writeCount(), 1u);
  EXPECT_EQ(PreferenceStore(Path()).GetInt("coins"), kChanges) << "the last change reaches the file";
}

TEST_F(PreferenceFileTest, SwitchingTheCurrentStoreSavesPendingChanges) {
  PreferenceStore& current = PreferenceStore::UseFile(Path());
  // With auto save off, only the switch to memory below can bring the volume to the file.
  current.SetAutoSave(false);
  current.SetFloat("volume", 0.25f);

  // Switches the same object over, so the first reference now shows the memory store too. It
  // starts empty, and the current store no longer uses the temporary folder when the test ends.
  PreferenceStore& memory = PreferenceStore::UseMemory();
  EXPECT_EQ(&memory, &current) << "references to the current store stay valid";
  EXPECT_FALSE(memory.HasKey("volume"));
  EXPECT_EQ(PreferenceStore(Path()).GetFloat("volume"), 0.25f);
}

// ------------------------------------------------------------ failed saves

struct FailedSaveCase {
  const char* name;
  // Set where the failure rests on folder permissions, which don't stop root.
  bool needsNonRoot;
  // Arranges the failure; returns the target path.
  std::function<std::string(const TempFolder&)> block;
  // Removes the cause, so a second save can succeed.
  std::function<void(const TempFolder&)> unblock;
  // What must still be there after the failure.
  std::function<void(const TempFolder&)> checkOldState;
};

class PreferenceFailedSaveTest : public testing::TestWithParam<FailedSaveCase> {};

// The cause is put in place before the store opens, then one Save fails and a second succeeds once
// the cause is gone. Between them the old files, the dirty flag and the folder are checked.
TEST_P(PreferenceFailedSaveTest, FailureLeavesTheOldStateReportsThePathAndKeepsChanges) {
  const FailedSaveCase& c = GetParam();
  if (c.needsNonRoot && ::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TempFolder folder;
  LogCapture capture;
  const std::string target = c.block(folder);
  PreferenceStore store(target);
  store.SetAutoSave(false);
  store.SetInt("coins", 2);
  // Opening a store on a blocked path may log something too; clearing here makes sure the error
  // found below comes from Save.
  capture.Clear();

  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, target)) << "error names the file";
  // Still dirty, because the change has not been written anywhere yet.
  EXPECT_TRUE(store.dirty());
  c.checkOldState(folder);
  const fs::path folderOfTarget = fs::path(target).parent_path();
  // When the parent is a regular file there is no folder to look through for leftovers.
  if (fs::is_directory(folderOfTarget)) {
    EXPECT_FALSE(HasTempFiles(folderOfTarget));
  }

  c.unblock(folder);
  // The value isn't set again, so the 2 read back below is the change the store kept through the
  // failed save.
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(PreferenceStore(target).GetInt("coins"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PreferenceFailedSaveTest,
    testing::Values(
        FailedSaveCase{"ParentIsAFile", false,
                       [](const TempFolder& f) {
                         WriteText(f.path() / "blocker", "keep me");
                         return f.File("blocker/prefs.json");
                       },
                       [](const TempFolder& f) { fs::remove(f.path() / "blocker"); },
                       [](const TempFolder& f) { EXPECT_EQ(ReadText(f.path() / "blocker"), "keep me"); }},
        FailedSaveCase{"TargetIsAFolder", false,
                       [](const TempFolder& f) {
                         fs::create_directories(f.path() / "prefs.json");
                         // Something inside the folder shows whether the failed save removed or
                         // emptied it.
                         WriteText(f.path() / "prefs.json" / "inside", "keep me");
                         return f.File("prefs.json");
                       },
                       [](const TempFolder& f) { fs::remove_all(f.path() / "prefs.json"); },
                       [](const TempFolder& f) { EXPECT_EQ(ReadText(f.path() / "prefs.json" / "inside"), "keep me"); }},
        FailedSaveCase{"ReadOnlyFolder", true,
                       [](const TempFolder& f) {
                         fs::create_directories(f.path() / "ro");
                         // This unnamed store ends with the statement, so its file with the value
                         // 1 is complete before the folder is locked on the next line.
                         PreferenceStore(f.File("ro/prefs.json")).SetInt("coins", 1);
                         // Reading and entering stay allowed, so the old file can still be loaded,
                         // but no file can be created or renamed in the folder. The unblock step
                         // gives write permission back, which removing the folder's contents needs
                         // as well.
                         fs::permissions(f.path() / "ro", fs::perms::owner_read | fs::perms::owner_exec);
                         return f.File("ro/prefs.json");
                       },
                       [](const TempFolder& f) { fs::permissions(f.path() / "ro", fs::perms::owner_all); },
                       [](const TempFolder& f) { EXPECT_EQ(PreferenceStore(f.File("ro/prefs.json")).GetInt("coins"), 1); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ bad files

struct MalformedCase {
  const char* name;
  std::string text;
  // Only a part of the message; the test looks for the path separately.
  std::string expectedProblem;
};

class PreferenceMalformedTest : public testing::TestWithParam<MalformedCase> {};

// A file that doesn't parse, or isn't an object, is moved to a name ending in ".unreadable". The
// next save can then write a new file without losing the old text.
TEST_P(PreferenceMalformedTest, FileIsKeptAsideWithAnErrorSayingWhereAndStoreStartsEmpty) {
  TempFolder folder;
  const std::string path = folder.File("prefs.json");
  WriteText(path, GetParam().text);
  LogCapture capture;
  PreferenceStore store(path);

  EXPECT_TRUE(store.Keys().empty());
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(ReadText(path + ".unreadable"), GetParam().text) << "nothing lost";
  // An ASSERT, because the next line takes the first captured line and there must be one.
  ASSERT_EQ(capture.Count(LogLevel::Error), 1u);
  const std::string error = capture.lines()[0].text;
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().expectedProblem), std::string::npos) << error;
}

// Places are counted in the whole file. In the nesting case the brackets start at column 38,
// already two objects deep, so 126 of them reach the limit of 128 and the next one, at column 164,
// is refused. In the overflow case 1e400 covers columns 39 to 43, and its last digit is reported.
INSTANTIATE_TEST_SUITE_P(
    Table, PreferenceMalformedTest,
    testing::Values(MalformedCase{"Truncated", "{\n  \"coins\": {\"type\": \"int\", \"value\": 1},\n  \"vol", "line 3"},
                    MalformedCase{"Garbage", "{\"a\": 1}\n}", "line 2, column 1"},
                    MalformedCase{"Empty", "", "line 1"},
                    MalformedCase{"NotAnObject", "[1, 2]", "expected a JSON object"},
                    MalformedCase{"NumberTooLargeForADouble", "{\"volume\": {\"type\": \"float\", \"value\": 1e400}}",
                                  "line 1, column 43: number overflow parsing '1e400'"},
                    MalformedCase{"NestedBeyondTheLimit",
                                  "{\"deep\": {\"type\": \"string\", \"value\": " + std::string(100000, '[') +
                                      std::string(100000, ']') + "}}",
                                  "line 1, column 164: lists and objects nest deeper than 128 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreferenceBadEntryTest, ALargeValueIsDescribedByItsSizeNotWrittenOut) {
  TempFolder folder;
  const std::string path = folder.File("prefs.json");
  std::string list = "[0";
  // One zero is there already, so 9999 more make the 10000 items named in the warning.
  for (int i = 1; i < 10000; ++i) list += ",0";
  WriteText(path, "{\"big\": {\"type\": \"int\", \"value\": " + list + "]}}");
  LogCapture capture;
  PreferenceStore store(path);
  ASSERT_EQ(capture.Count(LogLevel::Warning), 2u);  // the skip, then the kept copy
  const std::string warning = capture.lines()[0].text;
  EXPECT_NE(warning.find("'big' skipped: int value expected, found a list of 10000 items"), std::string::npos) << warning;
  // The list alone is 20,001 characters, so a warning that quoted it would be far over this bound.
  EXPECT_LT(warning.size(), 300u);
}

TEST(PreferenceMalformedFileTest, AnOlderUnreadableCopyIsNotOverwritten) {
  TempFolder folder;
  const std::string path = folder.File("prefs.json");
  WriteText(path + ".unreadable", "first");
  WriteText(path, "second");
  LogCapture capture;
  PreferenceStore store(path);
  EXPECT_EQ(ReadText(path + ".unreadable"), "first");
  // The second damaged file gets a numbered name, so both texts can still be recovered.
  EXPECT_EQ(ReadText(path + ".unreadable.1"), "second");
}

// The text is valid JSON, so one bad entry costs only itself: the good one is loaded and each
// other key gets its own warning.
TEST(PreferenceBadEntryTest, BadEntriesAreSkippedByNameAndTheFileCopied) {
  TempFolder folder;
  const std::string path = folder.File("prefs.json");
  // 3000000000 is above the largest int, 2147483647, and its negative is below the smallest. 1e300
  // fits a double, so the file parses, but it is too large for a float; 1e400 would fail the whole
  // file instead.
  const std::string text = R"({
    "good":      {"type": "int", "value": 4},
    "noType":    {"value": 1},
    "noValue":   {"type": "int"},
    "notNumber": {"type": "int", "value": "x"},
    "huge":      {"type": "int", "value": 3000000000},
    "negHuge":   {"type": "int", "value": -3000000000},
    "fraction":  {"type": "int", "value": 1.5},
    "floatHuge": {"type": "float", "value": 1e300},
    "strNum":    {"type": "string", "value": 3},
    "boolType":  {"type": "bool", "value": true},
    "bare":      5
  })";
  WriteText(path, text);
  LogCapture capture;
  PreferenceStore store(path);

  EXPECT_EQ(store.Keys(), std::vector<std::string>{"good"});
  for (const char* key : {"noType", "noValue", "notNumber", "huge", "negHuge", "fraction", "floatHuge", "strNum",
                          "boolType", "bare"})
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'" + std::string(key) + "' skipped")) << key;
  // Skipped entries are warnings; an error is for a file that can't be used at all.
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
  // The copy is the complete original text, good entry included, not just the skipped parts.
  EXPECT_EQ(ReadText(path + ".unreadable"), text) << "the next save drops the skipped entries";
}
