/*
 * Checks which thread counts as main: the first one until another calls Mark, then the last to
 * have marked, so the test thread marks itself again at the end.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/MainThread.h"

TEST(MainThreadTest, OnlyTheMarkedThreadIsMain) {
  using engine::MainThread;
  EXPECT_TRUE(MainThread::IsCurrent()) << "the program's first thread is main until marked";
  bool otherIsMain = true, markedIsMain = false;
  std::thread([&] {
    otherIsMain = MainThread::IsCurrent();
    MainThread::Mark();
    markedIsMain = MainThread::IsCurrent();
  }).join();
  const bool testThreadAfter = MainThread::IsCurrent();
  MainThread::Mark();
  EXPECT_FALSE(otherIsMain);
  EXPECT_TRUE(markedIsMain);
  EXPECT_FALSE(testThreadAfter);
}
