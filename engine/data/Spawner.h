#pragma once
// Spawn: a deep copy of a template object (a stored template or an object in
// the scene). Only serialized fields are copied; references that pointed
// inside the original's subtree are re-pointed to the copy's objects, others
// stay. Awake and OnEnable of the copy's active components run inside Spawn.
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class SceneObject;
class Transform;
class Component;
class CopyContext;

class Spawner {
 public:
  // A staged copy of the subtree, filling `ctx` with original → copy.
  static std::unique_ptr<SceneObject> Clone(const SceneObject& original, CopyContext& ctx);
  // Copies, commits under `parent` (keeping the original's local pose) and
  // returns the copy's root.
  static SceneObject* Spawn(const SceneObject& original, Transform* parent, CopyContext& ctx);
  static SceneObject* Spawn(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent, CopyContext& ctx);
};

SceneObject* Spawn(const SceneObject& original, Transform* parent = nullptr);
SceneObject* Spawn(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                   Transform* parent = nullptr);
// Spawns the component's object and returns the copy's matching component.
Component* SpawnComponent(const Component& original, Transform* parent);
Component* SpawnComponent(const Component& original, const Vector3& position, const Quaternion& rotation,
                          Transform* parent);
template <class T>
T* Spawn(const T& original, Transform* parent = nullptr) {
  return static_cast<T*>(SpawnComponent(original, parent));
}
template <class T>
T* Spawn(const T& original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
  return static_cast<T*>(SpawnComponent(original, position, rotation, parent));
}

}  // namespace engine
