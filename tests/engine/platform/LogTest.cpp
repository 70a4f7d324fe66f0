/*
 * Checks where a log line goes: to the captures alive at that moment, to standard error, to a log
 * file and to listeners. Captures and listeners get the bare text with its level, while standard
 * error and the file get a prefix such as "[info] ". The outputs are process-wide, so tests that
 * change one put it back, by TeardDown or by a later call.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "engine/platform/Log.h"

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;
using engine::LogLine;

TEST(LogCaptureTest, RecordsExactTextAndLevelWithoutPrefix) {
  LogCapture capture;
  Log::Info("[Singleton] Using instance already created: X");
  Log::Warning("low fuel");
  Log::Error("no save");

  const std::vector<LogLine> expected = {{LogLevel::Info, "[Singleton] Using instance already created: X"},
                                         {LogLevel::Warning, "low fuel"},
                                         {LogLevel::Error, "no save"}};
  EXPECT_EQ(capture.lines(), expected);
  EXPECT_EQ(capture.Count(LogLevel::Warning, "low fuel"), 1u);
  EXPECT_EQ(capture.Count(LogLevel::Error, "low fuel"), 0u);
  EXPECT_EQ(capture.Count(LogLevel::Warning, "low"), 0u) << "Count compares whole lines";
  // Contains accepts a part of a line, unlike Count, and takes the level as an optional first
  // filter.
  EXPECT_TRUE(capture.Contains("Using instance"));
  EXPECT_FALSE(capture.Contains(LogLevel::Error, "Using instance"));

  capture.Clear();
  EXPECT_TRUE(capture.lines().empty());
}

// An inner capture doesn't take lines away from the outer one: "during" is recorded by both, so
// the outer capture ends with three lines.
TEST(LogCaptureTest, NestedCapturesEachSeeTheirOwnLifetime) {
  LogCapture outer;
  Log::Info("before");
  {
    LogCapture inner;
    Log::Info("during");
    EXPECT_EQ(inner.lines(), (std::vector<LogLine>{{LogLevel::Info, "during"}}));
  }
  Log::Info("after");
  EXPECT_EQ(outer.lines().size(), 3u);
  EXPECT_EQ(outer.lines().back().text, "after");
}

TEST(LogCaptureTest, LinesFromManyThreadsAreAllRecorded) {
  LogCapture capture;
  constexpr int kThreads = 8, kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < kLines; ++i) Log::Info("tick");
    });
  // All threads must have finished before counting; then 8 threads with 200 lines each must give
  // exactly 1600.
  for (auto& t : threads) t.join();
  EXPECT_EQ(capture.Count(LogLevel::Info, "tick"), static_cast<std::size_t>(kThreads * kLines));
}

struct EchoCase {
  const char* name;
  bool echo;
  // Passed to the LogCapture constructor, where true keeps lines off standard error for as long as
  // the capture lives.
  bool captureSilences;
  std::string expectedStderr;
  LogLevel level = LogLevel::Warning;
  bool debugEcho = false;
};

class LogEchoTest : public testing::TestWithParam<EchoCase> {
 protected:
  // Both switches are process-wide, so a case that turned echo off would otherwise silence the
  // tests after it.
  void TearDown() override {
    Log::SetEcho(true);
    Log::SetDebugEcho(false);
  }
};

TEST_P(LogEchoTest, StandardErrorGetsPrefixedLinesOnlyWhenEchoing) {
  const EchoCase& c = GetParam();
  Log::SetEcho(c.echo);
  Log::SetDebugEcho(c.debugEcho);
  LogCapture capture(c.captureSilences);
  // Starts after the switches and the capture are set up, so only the line from Log::Write is
  // collected. It has to be paired with GetCapturedStderr, which ends the redirection.
  testing::internal::CaptureStderr();
  Log::Write(c.level, "careful");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expectedStderr);
  EXPECT_EQ(capture.Count(c.level, "careful"), 1u) << "captures record even when silent";
}

// A debug line needs its own switch on top of the normal echo: with echo on it is still hidden
// until debugEcho is true as well.
INSTANTIATE_TEST_SUITE_P(Cases, LogEchoTest,
                         testing::Values(EchoCase{"Echoing", true, false, "[warning] careful\n"},
                                         EchoCase{"EchoOff", false, false, ""},
                                         EchoCase{"SilencedByCapture", true, true, ""},
                                         EchoCase{"DebugHiddenByDefault", true, false, "", LogLevel::Debug},
                                         EchoCase{"DebugShownWhenAsked", true, false, "[debug] careful\n",
                                                  LogLevel::Debug, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LogFileTest, WritesPrefixedLinesUntilClosed) {
  TempFolder folder;
  const std::string path = folder.File("game.log");
  LogCapture capture;
  ASSERT_TRUE(Log::SetFile(path));
  EXPECT_EQ(Log::file(), path);
  Log::Info("start");
  Log::Error("broken");
  // This second call ends writing to game.log, so the next line must be missing when the file is
  // read below.
  ASSERT_TRUE(Log::SetFile(""));
  Log::Info("not in the file");
  EXPECT_EQ(ReadText(path), "[info] start\n[error] broken\n");
}

TEST(LogFileTest, UnopenableFileIsReportedWithItsPath) {
  TempFolder folder;
  // A regular file stands where a folder would be needed, so opening a log beneath it fails.
  WriteText(folder.path() / "plain", "x");
  const std::string path = folder.File("plain/game.log");
  LogCapture capture;
  EXPECT_FALSE(Log::SetFile(path));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, path));
  EXPECT_EQ(Log::file(), "");
}

TEST(LogListenerTest, ListenersGetExactTextAndMayLogWithoutLooping) {
  LogCapture capture;
  std::vector<LogLine> heard;
  // Logs from inside the callback. That line reaches the capture but isn't handed back to the
  // listener; otherwise each echo would cause another without end.
  const int id = Log::AddListener([&](LogLevel level, std::string_view text) {
    heard.push_back({level, std::string(text)});
    Log::Info("echo of " + std::string(text));
  });
  Log::Warning("hello");
  // Removal goes by the id from AddListener, and "gone" must then be missing from heard.
  Log::RemoveListener(id);
  Log::Warning("gone");

  EXPECT_EQ(heard, (std::vector<LogLine>{{LogLevel::Warning, "hello"}}));
  EXPECT_EQ(capture.Count(LogLevel::Info, "echo of hello"), 1u);
}
