#pragma once
// The road look an environment suggests; carried for designers, not applied.
#include "engine/scene/Ref.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

struct RunnerPath {
  engine::Ref<engine::SceneObject> pathPrefab;
  engine::Ref<engine::Material> pathMaterial;
};
