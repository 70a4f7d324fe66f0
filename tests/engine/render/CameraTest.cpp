// Screen points and world points: a point placed at a screen pixel and a
// depth is seen back at that pixel and that depth.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

struct ScreenCase {
  std::string name;
  bool orthographic;
  Vector3 cameraEuler;
  Vector3 screen;  // pixels and depth
};

class ScreenToWorld : public ::testing::TestWithParam<ScreenCase> {
 protected:
  // As a fixture member, the world exists before the test body creates objects and is torn down
  // after each case.
  testing_support::TestWorld tw;
};

TEST_P(ScreenToWorld, ThePointIsSeenBackAtItsPixelAndDepth) {
  const ScreenCase& c = GetParam();
  // Pixel coordinates only have meaning against a screen size, so it is set before any conversion.
  // All the cases' pixels lie within these bounds.
  Application::SetScreenSize(1080, 1920);
  SceneObject* obj = SceneObject::Create("Camera");
  obj->transform().SetPosition(Vector3(1, 8, -6));
  obj->transform().SetEulerAngles(c.cameraEuler);
  auto* camera = obj->AddComponent<Camera>();
  camera->orthographic = c.orthographic;

  // The round trip ties the two conversions to each other; the centre test further down ties this
  // one to the camera's real direction.
  Vector3 world = camera->ScreenToWorldPoint(c.screen);
  Vector3 back = camera->WorldToScreenPoint(world);
  EXPECT_NEAR(back.x, c.screen.x, 0.05f);
  EXPECT_NEAR(back.y, c.screen.y, 0.05f);
  EXPECT_NEAR(back.z, c.screen.z, 1e-3f);
}

// Both projections are covered with turned cameras. The last case rotates about all three axes,
// and the third uses a depth of 120, where a small angular error moves the point furthest.
INSTANTIATE_TEST_SUITE_P(
    Cameras, ScreenToWorld,
    ::testing::Values(ScreenCase{"PerspectiveCentre", false, {35, 0, 0}, {540, 960, 5}},
                      ScreenCase{"PerspectiveTopRightCorner", false, {35, 20, 0}, {1000, 1850, 5}},
                      ScreenCase{"PerspectiveFarBottomLeft", false, {0, -40, 0}, {30, 40, 120}},
                      ScreenCase{"OrthographicTop", true, {90, 0, 0}, {900, 1700, 5}},
                      ScreenCase{"OrthographicRolled", true, {20, 10, 30}, {100, 300, 12}}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name; });

TEST(ScreenToWorldCentre, TheScreenCentreLiesOnTheViewAxis) {
  testing_support::TestWorld tw;
  Application::SetScreenSize(1080, 1920);
  SceneObject* obj = SceneObject::Create("Camera");
  obj->transform().SetEulerAngles(Vector3(30, 45, 0));
  auto* camera = obj->AddComponent<Camera>();
  // (540, 960) is half of 1080 by 1920, and the camera is left at the origin. A depth of 5 must
  // therefore land exactly five units along its forward vector.
  Vector3 p = camera->ScreenToWorldPoint(Vector3(540, 960, 5));
  Vector3 expected = obj->transform().forward() * 5;
  EXPECT_NEAR(p.x, expected.x, 1e-4f);
  EXPECT_NEAR(p.y, expected.y, 1e-4f);
  EXPECT_NEAR(p.z, expected.z, 1e-4f);
}

}  // namespace
