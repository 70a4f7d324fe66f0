#pragma once
// Template questions only the level editor can answer; in the running game
// nothing is a stored template.
namespace engine {
class Component;
class SceneObject;
}  // namespace engine

class PrefabExtensions {
 public:
  static bool IsPrefab(const engine::Component&) { return false; }
  static bool IsAnyPrefabInstanceRoot(const engine::SceneObject&) { return false; }
};
