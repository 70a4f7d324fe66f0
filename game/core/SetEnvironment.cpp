/*
 * Applies a chosen environment: scenery, fog, camera colour and ambient light. Start,
 * LoadEnvironment and InstantiatePrefab spawn objects as well as setting values, whereas
 * UpdateEnvironment only sets values. All of them go through Apply, which finds the matching
 * entries and hands each to SetEnvironmentSettings. Spawned objects become children of this
 * transform, which is how InstantiatePrefab can clear them.
 */
#include "game/core/SetEnvironment.h"

#include "engine/data/Reflect.h"
#include "engine/data/Spawner.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Environments.h"
#include "game/core/ObjectExtensions.h"

void SetEnvironment::Start() {
  if (instantiateOnStart) Apply(background, true);
}

// Re-applying with spawning would add a copy of the scenery every step; the
// settings are what a designer tunes, so only they are refreshed.
void SetEnvironment::FixedUpdate() {
  if (testMode) UpdateEnvironment();
}

// Adds to whatever was spawned earlier, since only InstantiatePrefab removes children first. The
// background field keeps its value.
void SetEnvironment::LoadEnvironment(Backgrounds backgroundID) { Apply(backgroundID, true); }

void SetEnvironment::UpdateEnvironment() { Apply(background, false); }

void SetEnvironment::InstantiatePrefab() {
  // Removes every child, including any that were not spawned here.
  ObjectExtensions::DestroyChildren(transform());
  Apply(background, true);
}

void SetEnvironment::Apply(Backgrounds id, bool instantiate) {
  if (!environments) return;
  // Every match applies, so with a shared identifier the last one's settings stay.
  for (const Environment& e : environments->environments)
    if (e.environmentID == id)
      SetEnvironmentSettings(e.environmentPrefab.get(), e.fog, e.camera, nullptr, e.lighting, e.verticalFog,
                             instantiate);
}

void SetEnvironment::SetEnvironmentSettings(const engine::SceneObject* prefab, const Fog& fogSettings,
                                            const CameraBackground& cameraSettings, const RunnerPath*,
                                            const EnvLighting& lightingSettings, const VerticalFog& vFogSettings,
                                            bool instantiate) {
  using engine::RenderSettings;
  // Parented to this transform so that a later InstantiatePrefab can find and remove it.
  if (prefab && instantiate)
    engine::Spawn(*prefab, engine::Vector3::zero(), engine::Quaternion::identity(), &transform());

  RenderSettings::fog = fogSettings.fog;
  RenderSettings::fogColor = fogSettings.fogColor;
  // fogDistance is used directly as the density, without conversion.
  RenderSettings::fogDensity = fogSettings.fogDistance;

  if (engine::Camera* cam = engine::Camera::main())
    cam->backgroundColor = cameraSettings.sameColorAsFog ? fogSettings.fogColor : cameraSettings.cameraColor;

  RenderSettings::ambientMode = lightingSettings.ambientMode;
  // The ambient colour is written only in Flat mode; in other modes the previous colours stay in
  // place.
  if (lightingSettings.ambientMode == engine::AmbientMode::Flat)
    RenderSettings::ambientLight = RenderSettings::ambientSkyColor = lightingSettings.ambientColor;
  RenderSettings::ambientIntensity = lightingSettings.intensityMultiplier;

  // Vertical fog is handled only when spawning, so changes to its height, colour or intensity do
  // not show through UpdateEnvironment.
  if (!instantiate || !vFogSettings.verticalFog || !vFogSettings.vFogPrefab) return;
  engine::SceneObject* plane = engine::Spawn(*vFogSettings.vFogPrefab, &transform());
  // Only the height comes from the settings; the x of 100 and z of 0 are fixed.
  plane->transform().SetPosition({100, vFogSettings.vFogHeight, 0});
  engine::Renderer* renderer = plane->GetComponentInChildren<engine::Renderer>(true);
  // A plane without a renderer stays in the scene, just without the colour and threshold below.
  if (!renderer) return;
  if (engine::Material* m = renderer->material()) {
    m->SetFloat("_IntersectionThresholdMax", vFogSettings.vFogItensity);
    m->SetColor("_Color", vFogSettings.fogColor);
  }
}

static engine::TypeRegistration<SetEnvironment> registration("SetEnvironment", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("background", &SetEnvironment::background);
  t.Field("environments", &SetEnvironment::environments);
  t.Field("instantiateOnStart", &SetEnvironment::instantiateOnStart);
  t.Field("testMode", &SetEnvironment::testMode);
  t.Method("LoadEnvironment", &SetEnvironment::LoadEnvironment);
  t.Method("UpdateEnvironment", &SetEnvironment::UpdateEnvironment);
  t.Method("InstantiatePrefab", &SetEnvironment::InstantiatePrefab);
});
