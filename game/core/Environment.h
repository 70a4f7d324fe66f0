#pragma once
// One entry of the environment table: the scenery template and the render
// settings that go with an identifier.
#include "engine/data/TemplateRef.h"
#include "game/core/Backgrounds.h"
#include "game/core/CameraBackground.h"
#include "game/core/EnvLighting.h"
#include "game/core/Fog.h"
#include "game/core/RunnerPath.h"
#include "game/core/VerticalFog.h"

struct Environment {
  Backgrounds environmentID = Backgrounds::None;
  engine::TemplateRef<engine::SceneObject> environmentPrefab;
  Fog fog;
  CameraBackground camera;
  RunnerPath path;
  EnvLighting lighting;
  VerticalFog verticalFog;
};
