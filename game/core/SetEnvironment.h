#pragma once
// Dresses the level in the environment chosen by `background`: spawns its
// scenery under this object and writes its fog, ambient light and camera
// colour into the render settings.
#include "engine/scene/Ref.h"
#include "game/core/Backgrounds.h"
#include "game/core/SingletonBehaviour.h"

class Environments;
struct Fog;
struct CameraBackground;
struct RunnerPath;
struct EnvLighting;
struct VerticalFog;
namespace engine {
class SceneObject;
}

class SetEnvironment : public SingletonBehaviour<SetEnvironment> {
 public:
  Backgrounds background = Backgrounds::None;
  engine::Ref<Environments> environments;
  bool instantiateOnStart = true;
  // Re-applies the settings every physics step, for tuning while playing.
  bool testMode = false;

  void Start() override;
  void FixedUpdate() override;

  void LoadEnvironment(Backgrounds backgroundID);
  // Settings only: for changing an environment already shown.
  void UpdateEnvironment();
  // Replaces the scenery under this object.
  void InstantiatePrefab();
  void SetEnvironmentSettings(const engine::SceneObject* prefab, const Fog& fogSettings,
                              const CameraBackground& cameraSettings, const RunnerPath* pathSettings,
                              const EnvLighting& lightingSettings, const VerticalFog& vFogSettings, bool instantiate);

 private:
  void Apply(Backgrounds id, bool instantiate);
};
