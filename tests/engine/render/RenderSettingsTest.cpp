// Render settings from a scene file's section, and the fog amount by distance.
#include <gtest/gtest.h>

#include "engine/data/LoadError.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Checks RenderSettings both as a scene file fills it and as code sets it directly, then how
// Camera maps between world and screen. The settings are static and so shared by the whole
// process, which is why this fixture resets them on both sides of a test. File tests write JSON
// into the world's data folder, load it through SceneManager and read the static fields back.
class RenderSettingsFile : public ::testing::Test {
 protected:
  RenderSettingsFile() { RenderSettings::Reset(); }
  ~RenderSettingsFile() override { RenderSettings::Reset(); }
  testing_support::TestWorld tw;
};

TEST_F(RenderSettingsFile, ASceneSectionSetsFogAndAmbientWhenTheSceneLoads) {
  std::string file = tw.dataDir.Write("Fog.json", R"({"name": "Fog", "renderSettings": {
    "fog": true, "fogColor": "#FF0000", "fogDensity": 0.05, "ambientLight": "#102030", "ambientIntensity": 0.5},
    "objects": []})");
  LoadErrors errors;
  ASSERT_TRUE(SceneManager::LoadSceneFileNow(file, -1, &errors));
  EXPECT_TRUE(RenderSettings::fog);
  EXPECT_EQ(RenderSettings::fogColor, Color::red());
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.05f);
  EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity, 0.5f);
}

TEST_F(RenderSettingsFile, AnUnknownSettingIsAnErrorAndChangesNothing) {
  // The valid "fog" stands before the unknown "mist", so a loader that applied settings as it read
  // them would leave fog on and fail the last check.
  std::string file = tw.dataDir.Write("Bad.json", R"({"name": "Bad", "renderSettings": {"fog": true, "mist": 3},
    "objects": []})");
  LoadErrors errors;
  EXPECT_FALSE(SceneManager::LoadSceneFileNow(file, -1, &errors));
  // Must be an ASSERT, since the next line indexes the first error.
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].ToString().find("mist"), std::string::npos);
  EXPECT_FALSE(RenderSettings::fog);
}

TEST_F(RenderSettingsFile, FogGrowsWithDistanceAndIsNoneWhenOff) {
  RenderSettings::fog = true;
  RenderSettings::fogDensity = 0.02f;
  EXPECT_FLOAT_EQ(RenderSettings::FogFactor(0), 0);
  EXPECT_LT(RenderSettings::FogFactor(10), RenderSettings::FogFactor(100));
  // Density times distance is 0.02 * 300 = 6, far enough for nearly full fog.
  EXPECT_GT(RenderSettings::FogFactor(300), 0.99f);
  RenderSettings::fogMode = FogMode::Linear;
  RenderSettings::fogStartDistance = 10;
  RenderSettings::fogEndDistance = 20;
  // Halfway between start and end: (15 - 10) / (20 - 10) = 0.5.
  EXPECT_FLOAT_EQ(RenderSettings::FogFactor(15), 0.5f);
  RenderSettings::fog = false;
  // Distance 300 lies far past the linear end of 20, so only the off switch can bring the amount
  // to 0.
  EXPECT_FLOAT_EQ(RenderSettings::FogFactor(300), 0);
}

TEST(CameraTest, WorldPointsMapToScreenPixelsAndBack) {
  testing_support::TestWorld tw;
  SceneObject* o = SceneObject::Create("Camera");
  o->transform().SetPosition(Vector3(0, 0, -10));
  Camera* cam = o->AddComponent<Camera>();
  // The camera looks along +z at the origin, so the point falls on the middle of a 1080 by 1920
  // screen, and z holds its distance of 10 in world units.
  Vector3 centre = cam->WorldToScreenPoint(Vector3(0, 0, 0));
  EXPECT_NEAR(centre.x, 540, 1e-2f);
  EXPECT_NEAR(centre.y, 960, 1e-2f);
  EXPECT_NEAR(centre.z, 10, 1e-4f);
  Vector3 up = cam->WorldToScreenPoint(Vector3(0, 1, 0));
  Vector3 right = cam->WorldToScreenPoint(Vector3(1, 0, 0));
  // Screen y grows upwards, as world y does.
  EXPECT_GT(up.y, 960);
  EXPECT_GT(right.x, 540);
  Ray ray = cam->ScreenPointToRay(Vector2(right.x, right.y));
  // Solves origin.z + t * direction.z = 0 for the plane z = 0 that holds the original point, so it
  // does not matter where along the line the ray starts.
  float t = (0 - ray.origin.z) / ray.direction.z;
  Vector3 hit = ray.GetPoint(t);
  EXPECT_NEAR(hit.x, 1, 1e-3f);
  EXPECT_NEAR(hit.y, 0, 1e-3f);
}

}  // namespace
