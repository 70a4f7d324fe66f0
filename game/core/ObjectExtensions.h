#pragma once
// Small operations on scene objects shared by every subsystem.
#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

class ObjectExtensions {
 public:
  // Destroys every child, first to last. Each child is detached first so the
  // child count drops at once (destruction itself waits for the end of the
  // frame); the callback sees each child before it goes. Outside the play
  // loop children are destroyed at once and the callback is not called.
  static void DestroyChildren(engine::Transform& transform);
  static void DestroyChildren(engine::Transform& transform, const std::function<void(engine::Transform&)>& callback);

  // Sets the object's own active flag; false when it already had that value.
  static bool ToggleActive(engine::SceneObject& obj, bool active);
  static bool ToggleActive(engine::Component& component, bool active);

  // The T on the child called `name` (a slash path walks several levels), or
  // none. `deep` changes nothing.
  template <class T>
  static T* FindObject(const engine::Transform& transform, const std::string& name, bool deep = false) {
    (void)deep;
    engine::Transform* child = transform.Find(name);
    return child ? child->GetComponent<T>() : nullptr;
  }
  template <class T>
  static T* FindObject(const engine::Component& component, const std::string& name, bool deep = false) {
    return FindObject<T>(component.transform(), name, deep);
  }
};
