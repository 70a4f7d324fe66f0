#pragma once
// The road look an environment suggests; carried for designers, not applied.
#include "engine/data/TemplateRef.h"
#include "engine/scene/Ref.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

struct RunnerPath {
  engine::TemplateRef<engine::SceneObject> pathPrefab;
  engine::Ref<engine::Material> pathMaterial;
};
