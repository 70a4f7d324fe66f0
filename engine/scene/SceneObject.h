#pragma once
// A node of the scene: name, tag, layer, active flags, one transform and a
// list of components. Children belong to their parent: destroying a parent
// destroys its subtree.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/TypeOf.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"

namespace engine {

class Scene;
class Transform;
class World;
class TypeInfo;

class SceneObject : public Object {
 public:
  // A new active root object in the active scene of the current world.
  static SceneObject* Create(const std::string& name = "New Object");
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }
  SceneObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Room for `count` components in all, so a copy that knows its size adds
  // them without regrowing the list.
  void ReserveComponents(std::size_t count) { components_.reserve(count); }
  // A template (or an object staged by a loader) is never part of a running scene.
  bool isStaged() const { return staged_; }
  bool destroyPending() const { return destroyPending_; }
  std::string ToString() const override;
  // "Root/Child/Grandchild".
  std::string Path() const;

  // Adds a component of a registered type; Awake/OnEnable run at once when
  // the object is active (or with the batch it belongs to).
  template <class T> T* AddComponent();
  Component* AddComponent(const TypeInfo& type);

  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  // Self or the nearest ancestor that has one.
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Calls the method registered under `method` on every component of this object
  // that has one. Returns true when at least one receiver was found.
  bool SendMessage(const std::string& method, const MethodArg& arg = {}) const;

 private:
  friend class World;
  friend class Transform;
  friend class SceneLoader;
  friend class Spawner;
  SceneObject();
  void AttachComponent(Component* c);
  // Visits components of type T depth-first; fn returns false to stop.
  template <class T, class Fn> bool VisitSubtree(bool includeInactive, Fn&& fn) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool staged_ = false;
  bool destroyPending_ = false;
  bool tearingDown_ = false;
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<SceneObject>> children_;
};

template <class T> T* SceneObject::AddComponent() {
  return static_cast<T*>(AddComponent(TypeOf<T>()));
}

template <class T> T* SceneObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = ComponentAs<T>(c.get())) return t;
  return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
  return out;
}

template <class T> T* SceneObject::GetComponentInParent(bool includeInactive) const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (!includeInactive && !o->activeInHierarchy_ && !o->staged_) continue;
    if (auto* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T, class Fn> bool SceneObject::VisitSubtree(bool includeInactive, Fn&& fn) const {
  if (!includeInactive && !activeInHierarchy_ && !staged_) return true;
  for (const auto& c : components_)
    if (auto* t = ComponentAs<T>(c.get()))
      if (!fn(t)) return false;
  for (const auto& child : children_)
    if (!child->VisitSubtree<T>(includeInactive, fn)) return false;
  return true;
}

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitSubtree<T>(includeInactive, [&](T* t) {
    if (!found) found = t;
    return false;
  });
  return found;
}

template <class T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  VisitSubtree<T>(includeInactive, [&](T* t) {
    out.push_back(t);
    return true;
  });
  return out;
}

// Component's look-ups forward to its object.
template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
  return owner_->GetComponentInParent<T>(includeInactive);
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponents() const { return owner_->GetComponents<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return owner_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::AddComponent() const { return owner_->AddComponent<T>(); }

}  // namespace engine
