// The windowed program under a virtual display: the showroom renders, the
// panel's text stands out from the panel, and fog covers the far ground.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Application.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  const unsigned char* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  float luminance(int x, int y) const {
    const unsigned char* p = at(x, y);
    return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
  }
};

bool HaveXvfb() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

class ShowroomScreenshot : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!HaveXvfb()) return;
    testing_support::TempDir dir;
    fs::path game = fs::canonical("/proc/self/exe").parent_path().parent_path() / "bin" / "game";
    std::string png = dir.path() + "/showroom.png";
    // The display and GL libraries keep memory until exit; a sanitizer build
    // must not count that against the game.
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1080x1920x24' '" + game.string() +
                      "' --frames 30 --scene scenes/Showroom.json --size 540x960 --screenshot '" + png +
                      "' --data-dir '" + dir.path() + "' --assets '" + engine::Application::assetsPath() +
                      "' > '" + dir.path() + "/out.txt' 2>&1";
    exitCode = std::system(cmd.c_str());
    int n = 0;
    unsigned char* data = stbi_load(png.c_str(), &picture.width, &picture.height, &n, 4);
    if (data) {
      picture.rgba.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 4);
      stbi_image_free(data);
    }
  }
  void SetUp() override {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed: the screenshot test needs a virtual display";
    ASSERT_EQ(exitCode, 0);
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);
  }
  static inline int exitCode = -1;
  static inline Picture picture;
};

TEST_F(ShowroomScreenshot, ThePictureIsNotBlank) {
  float lo = 255, hi = 0;
  for (int y = 0; y < picture.height; y += 8)
    for (int x = 0; x < picture.width; x += 8) {
      lo = std::min(lo, picture.luminance(x, y));
      hi = std::max(hi, picture.luminance(x, y));
    }
  EXPECT_GT(hi - lo, 100);
}

TEST_F(ShowroomScreenshot, ThePanelTitleStandsOutFromThePanel) {
  // The title sits across the middle of the panel's top part.
  float lo = 255, hi = 0;
  for (int y = 60; y < 115; ++y)
    for (int x = 120; x < 420; ++x) {
      lo = std::min(lo, picture.luminance(x, y));
      hi = std::max(hi, picture.luminance(x, y));
    }
  EXPECT_LT(lo, 90);   // the dark panel
  EXPECT_GT(hi, 200);  // the white letters
}

TEST_F(ShowroomScreenshot, FogCoversTheFarGroundButNotTheNear) {
  auto distanceToFog = [](const unsigned char* p) {
    const int fog[3] = {0xC9, 0xD6, 0xE3};
    return std::abs(p[0] - fog[0]) + std::abs(p[1] - fog[1]) + std::abs(p[2] - fog[2]);
  };
  // The ground at the screen's edge, just below the horizon, is far away;
  // near the bottom it is close to the camera.
  EXPECT_LT(distanceToFog(picture.at(8, 280)), 40);
  EXPECT_GT(distanceToFog(picture.at(8, 450)), 100);
  EXPECT_GT(distanceToFog(picture.at(8, 900)), 100);
}

}  // namespace
