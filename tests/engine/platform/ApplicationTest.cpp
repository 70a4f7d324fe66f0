/*
 * Checks the process-wide settings of Application: the persistent data folder, given or worked out
 * from the environment, and the screen size. Because these settings outlive a test, the fixture
 * resets them in TearDown, and ScopedEnv puts changed variables back. Paths lie under a temporary
 * folder, and refusals are seen through both the return value or kept state and the captured log.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

using engine::Application;
using engine::LogCapture;
using engine::LogLevel;
namespace fs = std::filesystem;

namespace {

// Sets or unsets an environment variable for one test.
class ScopedEnv {
 public:
  // The old value is copied before the variable changes, since setenv and unsetenv may invalidate
  // the pointer getenv returned.
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass string
  // literals.
  const char* name_;
  // No value means the variable was unset, which is not the same as set to an empty text.
  std::optional<std::string> old_;
};

class ApplicationTest : public testing::Test {
 protected:
  // Runs before folder_ is destroyed, so Application has let go of the path by the time the folder
  // object ends.
  void TearDown() override {
    Application::ResetPersistentDataPath();
    Application::ResetState();
  }
  TempFolder folder_;
};

}  // namespace

TEST_F(ApplicationTest, DataFolderOverrideIsCreatedAndUsed) {
  // Neither a nor b exists yet, so all three levels have to be created.
  const std::string path = folder_.File("a/b/data");
  EXPECT_TRUE(Application::SetPersistentDataPath(path));
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_EQ(Application::persistentDataPath(), path);
}

TEST_F(ApplicationTest, DataFolderThatCannotBeCreatedIsReportedAndStillUsed) {
  // A regular file can't hold a subfolder, so creating plain/data fails even for root.
  WriteText(folder_.path() / "plain", "x");
  const std::string path = folder_.File("plain/data");
  LogCapture capture;
  EXPECT_FALSE(Application::SetPersistentDataPath(path));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, path));
  // Falling back elsewhere would put the player's saves where nobody looks.
  EXPECT_EQ(Application::persistentDataPath(), path);
}

enum class Xdg { Unset, Empty, Relative, InTemp };

struct DefaultPathCase {
  const char* name;
  Xdg xdg;
  // Relative to the test's temporary folder, whose path is known only at run time.
  std::string expectedUnderTemp;
};

class DefaultDataPathTest : public ApplicationTest, public testing::WithParamInterface<DefaultPathCase> {};

TEST_P(DefaultDataPathTest, FollowsTheDesktopDataFolderConvention) {
  const DefaultPathCase& c = GetParam();
  // Stays without a value for Xdg::Unset, which makes ScopedEnv remove the variable.
  std::optional<std::string> xdg;
  if (c.xdg == Xdg::Empty) xdg = "";
  if (c.xdg == Xdg::Relative) xdg = "relative/data";
  if (c.xdg == Xdg::InTemp) xdg = folder_.File("xdg");
  // HOME is redirected in every case, so the fallback never creates folders in the real home of
  // whoever runs the test.
  ScopedEnv home("HOME", folder_.File("home"));
  ScopedEnv data("XDG_DATA_HOME", xdg);
  // Drops a path settled earlier, so the next read works it out from the variables just set.
  Application::ResetPersistentDataPath();

  const std::string expected = folder_.File(c.expectedUnderTemp);
  EXPECT_EQ(Application::persistentDataPath(), expected);
  EXPECT_TRUE(fs::is_directory(expected)) << "created on first use";
}

INSTANTIATE_TEST_SUITE_P(Cases, DefaultDataPathTest,
                         testing::Values(DefaultPathCase{"XdgSet", Xdg::InTemp, "xdg/runner-game"},
                                         DefaultPathCase{"XdgUnset", Xdg::Unset, "home/.local/share/runner-game"},
                                         DefaultPathCase{"XdgEmpty", Xdg::Empty, "home/.local/share/runner-game"},
                                         DefaultPathCase{"XdgRelativeIgnored", Xdg::Relative,
                                                         "home/.local/share/runner-game"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplicationTest, InvalidScreenSizeIsRefusedAndOldSizeKept) {
  EXPECT_EQ(Application::screenWidth(), 1080);
  EXPECT_EQ(Application::screenHeight(), 1920);
  Application::SetScreenSize(720, 1280);
  LogCapture capture;
  // Each pair has one good number, 100, and one bad one. Neither 100 may be taken over: a size is
  // accepted or refused as a whole, with one warning per refusal.
  for (auto [w, h] : {std::pair{0, 100}, {100, -1}}) {
    Application::SetScreenSize(w, h);
    EXPECT_EQ(Application::screenWidth(), 720);
    EXPECT_EQ(Application::screenHeight(), 1280);
  }
  EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
}
