// The chosen environment's scenery is spawned and its settings reach the
// render settings and the main camera, with or without spawning.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Environments.h"
#include "game/core/SetEnvironment.h"
#include "tests/support/TestWorld.h"
#include "tests/support/CaseName.h"

using testing_support::EnumName;

using engine::AmbientMode;
using engine::Color;
using engine::RenderSettings;
using engine::SceneObject;

namespace {

// Applies entries from a small environment table and reads the outcome in three places: the
// children of the component's object, the global render settings and the main camera. A test adds
// entries, creates the component with Make and then steps the world, because the environment is
// applied at the component's start. Templates are staged outside the scene and owned by the
// fixture, and what appears under the environment is a copy of them. The render settings are
// static, so they are reset around each test.
class SetEnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderSettings::Reset();
    SceneObject* camObject = SceneObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    camera = camObject->AddComponent<engine::Camera>();
    table = std::make_unique<Environments>();
  }
  void TearDown() override { RenderSettings::Reset(); }

  // Returns a reference into the vector so that the caller can fill in the rest of the entry.
  // Adding another entry may move the elements, so finish with the reference before the next call.
  // A null scenery leaves the entry without a prefab, for tests that are only about settings.
  Environment& AddEntry(Backgrounds id, const char* scenery) {
    Environment e;
    e.environmentID = id;
    if (scenery) {
      templates.push_back(engine::World::CreateStagedObject(scenery));
      e.environmentPrefab = templates.back().get();
    }
    table->environments.push_back(e);
    return table->environments.back();
  }
  // A fog plane template with a renderer sharing `fogMaterial`.
  SceneObject* FogPlane() {
    templates.push_back(engine::World::CreateStagedObject("Fog Plane"));
    // Call this once per test: a second call would destroy the material that the first plane still
    // refers to.
    fogMaterial = std::make_unique<engine::Material>();
    templates.back()->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(fogMaterial.get());
    return templates.back().get();
  }
  SetEnvironment* Make(Backgrounds background, bool instantiateOnStart = true) {
    SceneObject* obj = SceneObject::Create("Environment");
    // Placed away from the origin, so that tests can tell a world position from one relative to
    // this object.
    obj->transform().SetPosition({5, 10, 5});
    auto* env = obj->AddComponent<SetEnvironment>();
    // The fields are filled in after the component is added, which works because its start waits
    // for the first step.
    env->background = background;
    env->environments = table.get();
    env->instantiateOnStart = instantiateOnStart;
    return env;
  }
  // Lists the names in child order and leaves out copies that are already marked for destruction,
  // since those stay in the list until the frame ends.
  static std::vector<std::string> Children(const SetEnvironment& env) {
    std::vector<std::string> names;
    for (auto& c : env.sceneObject().children())
      if (!c->destroyPending()) names.push_back(c->name());
    return names;
  }

  // Declared first and so destroyed last: the world outlives the table and the templates.
  testing_support::TestWorld tw;
  engine::Camera* camera = nullptr;
  std::unique_ptr<Environments> table;
  // Each template has its own allocation, so its address stays valid for the entries when this
  // vector grows.
  std::vector<std::unique_ptr<SceneObject>> templates;
  std::unique_ptr<engine::Material> fogMaterial;
};

struct CameraCase {
  bool sameColorAsFog;
  Color expected;
};

class EnvironmentCamera : public SetEnvironmentTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(EnvironmentCamera, BackgroundFollowsTheFogOrItsOwnColour) {
  Environment& e = AddEntry(Backgrounds::Mountains1, "Mountains");
  e.fog = {true, 0.03f, Color::grey()};
  // The camera's own blue differs from the grey of the fog, so the background tells which of the
  // two was used.
  e.camera = {GetParam().sameColorAsFog, Color::blue()};
  Make(Backgrounds::Mountains1);
  tw.Step();
  EXPECT_EQ(camera->backgroundColor, GetParam().expected);
  EXPECT_TRUE(RenderSettings::fog);
  EXPECT_EQ(RenderSettings::fogColor, Color::grey());
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Colours, EnvironmentCamera,
                         ::testing::Values(CameraCase{true, Color::grey()}, CameraCase{false, Color::blue()}),
                         [](const auto& info) {
                           return std::string(info.param.sameColorAsFog ? "SameColourAsFog" : "OwnColour");
                         });

// colourTaken says whether the entry's red must reach the ambient sky colour or the earlier colour
// must remain.
struct AmbientCase {
  AmbientMode mode;
  bool colourTaken;
};

class EnvironmentAmbient : public SetEnvironmentTest, public ::testing::WithParamInterface<AmbientCase> {};

TEST_P(EnvironmentAmbient, OnlyTheFlatModeTakesTheColourButEveryModeTheIntensity) {
  // Read after the reset in SetUp, so this is the default colour that the other modes have to
  // leave in place.
  const Color before = RenderSettings::ambientSkyColor;
  // The entry has no scenery, which shows that lighting is applied even when there is nothing to
  // spawn.
  Environment& e = AddEntry(Backgrounds::Building1, nullptr);
  e.lighting = {GetParam().mode, Color::red(), 0.4f};
  Make(Backgrounds::Building1);
  tw.Step();
  EXPECT_EQ(RenderSettings::ambientMode, GetParam().mode);
  EXPECT_EQ(RenderSettings::ambientSkyColor, GetParam().colourTaken ? Color::red() : before);
  EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity, 0.4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, EnvironmentAmbient,
                         ::testing::Values(AmbientCase{AmbientMode::Flat, true},
                                           AmbientCase{AmbientMode::Skybox, false},
                                           AmbientCase{AmbientMode::Trilight, false}),
                         [](const auto& info) { return EnumName(info.param.mode); });

TEST_F(SetEnvironmentTest, SpawnsTheMatchingSceneryUnderItselfAtTheOrigin) {
  // This entry comes first but has another identifier, so spawning it would mean the choice went
  // by position.
  AddEntry(Backgrounds::Building1, "City");
  AddEntry(Backgrounds::Mountains2, "Peaks");
  SetEnvironment* env = Make(Backgrounds::Mountains2);
  tw.Step();
  ASSERT_EQ(Children(*env), std::vector<std::string>{"Peaks"});
  // The parent stands at (5, 10, 5), so a world position of zero means that the copy was not
  // simply left at the parent's place.
  EXPECT_EQ(env->sceneObject().children()[0]->transform().position(), engine::Vector3::zero());
}

TEST_F(SetEnvironmentTest, VerticalFogIsPlacedAtItsHeightWhereverTheEnvironmentIs) {
  Environment& e = AddEntry(Backgrounds::Water1CopyFromScene, nullptr);
  e.verticalFog = {true, FogPlane(), 0.7f, 3, Color::red()};
  SetEnvironment* env = Make(Backgrounds::Water1CopyFromScene);
  tw.Step();
  ASSERT_EQ(Children(*env), std::vector<std::string>{"Fog Plane"});
  SceneObject* plane = env->sceneObject().children()[0].get();
  // The 3 is the height from the entry, taken as a world height: the parent's 10 is not added to
  // it. The 100 and 0 likewise do not shift with the parent's 5 and 5.
  EXPECT_EQ(plane->transform().position(), engine::Vector3(100, 3, 0));
  engine::Material* m = plane->GetComponent<engine::MeshRenderer>()->material();
  EXPECT_FLOAT_EQ(m->GetFloat("_IntersectionThresholdMax"), 0.7f);
  EXPECT_EQ(m->GetColor("_Color"), Color::red());
  // The shared material of the template stays as it was.
  EXPECT_FALSE(fogMaterial->HasProperty("_Color"));
}

TEST_F(SetEnvironmentTest, UpdateChangesTheSettingsWithoutASecondCopy) {
  Environment& e = AddEntry(Backgrounds::Building2, "Towers");
  e.verticalFog = {true, FogPlane(), 1, 2, Color::white()};
  e.fog = {true, 0.01f, Color::grey()};
  SetEnvironment* env = Make(Backgrounds::Building2);
  tw.Step();
  // Edited after the start, so the new values can only come in through UpdateEnvironment.
  table->environments[0].fog = {false, 0.2f, Color::red()};
  env->UpdateEnvironment();
  tw.Step();
  // One of each, scenery before fog plane. A second spawn would add further names to this list.
  EXPECT_EQ(Children(*env), (std::vector<std::string>{"Towers", "Fog Plane"}));
  EXPECT_FALSE(RenderSettings::fog);
  // The fog is now off, yet the background takes its red: the camera follows the fog's colour
  // whether or not the fog is shown.
  EXPECT_EQ(camera->backgroundColor, Color::red());
}

TEST_F(SetEnvironmentTest, TestModeRefreshesSettingsEveryStepWithoutPilingUpCopies) {
  AddEntry(Backgrounds::Building1, "City");
  SetEnvironment* env = Make(Backgrounds::Building1);
  env->testMode = true;
  // If each refresh spawned a copy, ten steps would leave a pile of them for the last check to
  // find.
  tw.Step(10);
  // fogDistance is the field that reaches the render settings as fogDensity. No update is called
  // by hand, so test mode has to pick it up during the steps.
  table->environments[0].fog.fogDistance = 0.5f;
  tw.Step(3);
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.5f);
  EXPECT_EQ(Children(*env), std::vector<std::string>{"City"});
}

TEST_F(SetEnvironmentTest, SharedIdentifierSpawnsEachAndKeepsTheLastSettings) {
  // The returned reference is used within this statement, before the next call can move the
  // entries.
  AddEntry(Backgrounds::Mountains1, "First").fog = {true, 0.1f, Color::red()};
  AddEntry(Backgrounds::Mountains1, "Second").fog = {true, 0.2f, Color::blue()};
  SetEnvironment* env = Make(Backgrounds::Mountains1);
  tw.Step();
  EXPECT_EQ(Children(*env), (std::vector<std::string>{"First", "Second"}));
  // Matching entries are applied in table order, so the second one's blue overwrites the red of
  // the first.
  EXPECT_EQ(RenderSettings::fogColor, Color::blue());
}

// The two ways in which nothing may be applied: no entry has the identifier, or the entry exists
// but applying on start is turned off.
struct UntouchedCase {
  const char* name;
  Backgrounds background;
  bool instantiateOnStart;
};

class EnvironmentUntouched : public SetEnvironmentTest, public ::testing::WithParamInterface<UntouchedCase> {};

TEST_P(EnvironmentUntouched, LeavesTheSceneAsItWas) {
  // The entry has its fog on and red, so applying it by mistake would show in both the fog flag
  // and the camera colour.
  AddEntry(Backgrounds::Building1, "City").fog = {true, 0.1f, Color::red()};
  const Color cameraBefore = camera->backgroundColor;
  SetEnvironment* env = Make(GetParam().background, GetParam().instantiateOnStart);
  tw.Step();
  EXPECT_TRUE(Children(*env).empty());
  EXPECT_FALSE(RenderSettings::fog);
  EXPECT_EQ(camera->backgroundColor, cameraBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnvironmentUntouched,
                         ::testing::Values(UntouchedCase{"NoMatchingEntry", Backgrounds::Mountains1, true},
                                           UntouchedCase{"NotAppliedOnStart", Backgrounds::Building1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetEnvironmentTest, InstantiatePrefabReplacesTheScenery) {
  AddEntry(Backgrounds::Building1, "City");
  SetEnvironment* env = Make(Backgrounds::Building1);
  tw.Step();
  env->InstantiatePrefab();
  tw.Step();
  // Counts the raw child list and not the filtered names, so the old copy has to be really gone
  // after the step and not just marked.
  EXPECT_EQ(env->sceneObject().children().size(), 1u);
  // Unlike InstantiatePrefab, this call keeps what is already there, so a second City joins the
  // first. Code that wants a single copy has to use the other method.
  env->LoadEnvironment(Backgrounds::Building1);
  EXPECT_EQ(Children(*env), (std::vector<std::string>{"City", "City"}));
}

}  // namespace
