/*
 * Orders two components by building an index path for each, from the scene down to the component,
 * and comparing the two paths lexicographically. The paths are rebuilt from the live lists at each
 * call, so an answer holds only until the hierarchy changes.
 */
#include "engine/scene/HierarchyOrder.h"

#include <cstddef>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

template <class List, class Item>
std::size_t IndexIn(const List& list, const Item* item) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == item) return i;
  return list.size();
}

// Scene index, root index, child indices down to the object, then the
// component's index on it.
std::vector<std::size_t> PathOf(const Component& c) {
  std::vector<std::size_t> path;
  path.push_back(IndexIn(c.sceneObject().components(), &c));
  const SceneObject* o = &c.sceneObject();
  for (; o->parent(); o = o->parent()) path.push_back(IndexIn(o->parent()->children(), o));
  std::vector<Scene*> scenes = World::Current().scenes();
  // Stays at the list's size when the object's scene is not among the world's scenes, which sorts
  // such objects after those of listed scenes.
  std::size_t scene = scenes.size();
  for (std::size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i] == o->scene()) scene = i;
  path.push_back(o->scene() ? IndexIn(o->scene()->roots(), o) : 0);
  path.push_back(scene);
  // Gathered from the component upwards, so it is reversed to compare the scene first.
  return {path.rbegin(), path.rend()};
}

}  // namespace

bool ComesBefore(const Component& a, const Component& b) {
  if (&a == &b) return false;
  return PathOf(a) < PathOf(b);
}

}  // namespace engine
