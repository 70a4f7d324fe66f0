/*
 * Checks FileUtils inside the data folder of a TestWorld, which the fixture builds anew for each
 * test. The plain cases cover paths, missing files and a round trip of write, read and delete. The
 * parameterized cases fill the folder first and check which numbered name a progressive save
 * picks. The last two lower the process's file-size limit so that a save fails, then look at what
 * stays on disk and what the exception says.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>

#include "game/save/FileUtils.h"
#include "tests/support/TestWorld.h"

using EntitySaveSystem::FileUtils;
namespace fs = std::filesystem;

namespace {

class FileUtilsTest : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  std::string Read(const std::string& name) { return FileUtils::LoadFile(name); }
};

TEST_F(FileUtilsTest, PathsAreInTheDataFolder) {
  EXPECT_EQ(FileUtils::GetLocalFilePath("save_data.json"), (fs::path(tw.dataDir.path()) / "save_data.json").string());
}

TEST_F(FileUtilsTest, MissingFile) {
  EXPECT_EQ(FileUtils::LoadFile("none.json"), "");
  EXPECT_FALSE(FileUtils::FileExists("none.json"));
  EXPECT_FALSE(FileUtils::DeleteFile("none.json"));
  EXPECT_THROW(FileUtils::OpenFile("none.json"), std::runtime_error);
}

TEST_F(FileUtilsTest, WritesReadsAndDeletes) {
  FileUtils::SaveToFile("a.json", std::string("h\xC3\xA9llo"), false);
  EXPECT_EQ(Read("a.json"), "h\xC3\xA9llo");
  // Six bytes for five letters, since the accented one is stored as C3 A9.
  EXPECT_EQ(FileUtils::OpenFile("a.json").size(), 6u);
  FileUtils::SaveToFile("a.json", std::vector<std::uint8_t>{'x'}, false);
  EXPECT_EQ(Read("a.json"), "x");
  EXPECT_TRUE(FileUtils::DeleteFile("a.json"));
  EXPECT_FALSE(FileUtils::FileExists("a.json"));
}

struct Progressive {
  const char* name;
  const char* fileName;
  std::vector<std::string> existing;
  const char* written;
};

class ProgressiveFileName : public FileUtilsTest, public ::testing::WithParamInterface<Progressive> {};

TEST_P(ProgressiveFileName, WritesTheFirstFreeName) {
  for (const auto& e : GetParam().existing) tw.dataDir.Write(e, "old");
  FileUtils::SaveToFile(GetParam().fileName, std::string("new"), true);
  EXPECT_EQ(Read(GetParam().written), "new");
  for (const auto& e : GetParam().existing) EXPECT_EQ(Read(e), "old") << e;
}

INSTANTIATE_TEST_SUITE_P(
    Names, ProgressiveFileName,
    ::testing::Values(Progressive{"FreePlainName", "save_data.json", {}, "save_data.json"},
                      Progressive{"PlainTaken", "save_data.json", {"save_data.json"}, "save_data0000.json"},
                      Progressive{"SeveralDots", "a.b.json", {"a.b.json", "a.b0000.json"}, "a.b0001.json"},
                      Progressive{"NoDot", "log", {"log"}, "0000.log"}),
    [](const auto& info) { return std::string(info.param.name); });

// A write cut short by the file-size limit stands for a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // By default SIGXFSZ ends the process; with it ignored, the write past the limit fails with an
    // error instead.
    old_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit r = saved_;
    // Only the soft limit drops, so the destructor can raise it again without privileges.
    r.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &r);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_);
  }

 private:
  rlimit saved_{};
  void (*old_)(int);
};

TEST_F(FileUtilsTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  FileUtils::SaveToFile("save_data.json", std::string("old whole text"), false);
  {
    FileSizeLimit limit(8);
    EXPECT_THROW(FileUtils::SaveToFile("save_data.json", std::string(64, 'n'), false), std::runtime_error);
  }
  EXPECT_EQ(Read("save_data.json"), "old whole text");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(tw.dataDir.path())) names.push_back(e.path().filename().string());
  // Comparing the whole folder listing catches a leftover under whatever name.
  EXPECT_EQ(names, std::vector<std::string>{"save_data.json"});
}

TEST_F(FileUtilsTest, FailedWriteSaysWhichFile) {
  FileSizeLimit limit(8);
  try {
    FileUtils::SaveToFile("save_data.json", std::string(64, 'n'), false);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("save_data.json"), std::string::npos) << e.what();
  }
}

}  // namespace
