/*
 * Clears the children of a transform and switches objects on or off only when their state differs.
 * Clearing takes a different path outside play, where destruction is immediate.
 */
#include "game/core/ObjectExtensions.h"

#include "engine/platform/Application.h"
#include "engine/scene/World.h"

void ObjectExtensions::DestroyChildren(engine::Transform& transform) { DestroyChildren(transform, nullptr); }

void ObjectExtensions::DestroyChildren(engine::Transform& transform,
                                       const std::function<void(engine::Transform&)>& callback) {
  engine::World& world = engine::World::Current();
  if (!engine::Application::isPlaying()) {
    while (transform.childCount() > 0) world.DestroyImmediate(&transform.GetChild(0)->sceneObject());
    return;
  }
  while (transform.childCount() > 0) {
    engine::Transform* child = transform.GetChild(0);
    // Detaching is what ends the loop: destruction is deferred, so an attached child would be
    // found at index 0 again and again.
    child->SetParent(nullptr, false);
    if (callback) callback(*child);
    world.Destroy(&child->sceneObject());
  }
}

bool ObjectExtensions::ToggleActive(engine::SceneObject& obj, bool active) {
  // Compares the object's own flag, so an inactive parent does not count.
  if (obj.activeSelf() == active) return false;
  obj.SetActive(active);
  return true;
}

bool ObjectExtensions::ToggleActive(engine::Component& component, bool active) {
  return ToggleActive(component.sceneObject(), active);
}
