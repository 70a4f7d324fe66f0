#pragma once
// TemplateRef<T>: a reference to a template file that may be read when the
// game first uses it rather than when its owner loads. The level list names
// every level and the environment table every scenery, yet a run plays one of
// each; reading them all up front made the first load of the game scene pay
// for content it never spawns.
//
// It reads like a Ref<T>. While the asset database defers template
// references (AssetDatabase::DeferTemplateReferences, the running program),
// a {"template": file} value is kept as its path and loaded on the first
// get(); a file that cannot be loaded, or whose root holds no T, logs its
// errors once (naming the file) and the reference reads as none. Otherwise
// it resolves while its owner loads, as a Ref does, so `game check` reports
// every such error against the referring file.
#include <string>
#include <typeinfo>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Loads the template at `path` for a deferred reference; none, with its
// errors logged, when it cannot be loaded.
SceneObject* LoadDeferredTemplate(const std::string& path);
// Logs that the template at `path` has no `wanted` on its root.
void LogTemplateLacks(const std::string& path, const std::type_info& wanted);

template <class T>
class TemplateRef {
 public:
  TemplateRef() = default;
  TemplateRef(std::nullptr_t) {}
  TemplateRef(T* p) : ref_(p) {}
  // A reference to the template at `path`, read on its first use.
  static TemplateRef Deferred(std::string path) {
    TemplateRef r;
    r.path_ = std::move(path);
    r.pending_ = true;
    return r;
  }

  T* get() const {
    if (pending_) Resolve();
    return ref_.get();
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  // Whether content set it, without loading anything.
  bool IsSet() const { return pending_ || ref_.get() != nullptr; }
  // Still waiting for its first use.
  bool pending() const { return pending_; }
  // The template file of a deferred reference ("" when set from code).
  const std::string& path() const { return path_; }
  // What it points at, without loading: none while pending.
  T* loaded() const { return ref_.get(); }

 private:
  void Resolve() const {
    pending_ = false;
    SceneObject* root = LoadDeferredTemplate(path_);
    if (!root) return;
    T* picked = nullptr;
    if constexpr (std::is_same_v<T, SceneObject>) picked = root;
    else picked = root->GetComponent<T>();
    if (!picked) LogTemplateLacks(path_, typeid(T));
    ref_ = Ref<T>(picked);
  }

  mutable Ref<T> ref_;
  std::string path_;
  mutable bool pending_ = false;
};

}  // namespace engine
