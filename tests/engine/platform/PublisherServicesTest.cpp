/*
 * Calls Initialize twice after a Reset and expects exactly one captured log line, so the second
 * call must keep the initialized state and log nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/PublisherServices.h"

using engine::LogCapture;
using engine::LogLevel;

TEST(PublisherServicesTest, InitialisesOnce) {
  engine::PublisherServices::Reset();
  LogCapture capture;
  engine::PublisherServices::Initialize();
  engine::PublisherServices::Initialize();
  EXPECT_TRUE(engine::PublisherServices::initialized());
  EXPECT_EQ(capture.lines(), (std::vector<engine::LogLine>{{LogLevel::Debug, "Publisher services initialised"}}));
}
