#pragma once
// State of one content-file load: where the reader is (for error messages),
// the errors found so far and the references waiting for the whole tree.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/data/LoadError.h"
#include "engine/reflect/FieldRange.h"

namespace engine {

class Object;
class SceneObject;
class DataAsset;
class AssetDatabase;

// Picks the object a reference means once its target object, template or
// asset is known; returns none when that target has no object of the wanted type.
using RefPicker = std::function<Object*(SceneObject* obj, DataAsset* asset, const std::string& component)>;

class LoadContext {
 public:
  LoadContext(std::string file, AssetDatabase* assets) : file_(std::move(file)), assets_(assets) {}

  const std::string& file() const { return file_; }
  AssetDatabase* assets() const { return assets_; }
  std::string objectPath;
  std::string field;
  LoadErrors errors;
  bool ok() const { return errors.empty(); }
  void Error(const std::string& message) { errors.push_back({file_, objectPath, field, message}); }

  // The declared range of the field being read, if it has one (set by the
  // field while it reads).
  const FieldRange* range = nullptr;
  // False, with an error naming the range, when `value` is outside it.
  bool InRange(double value);

  // Roots of the tree being loaded: "object" references are paths from them.
  std::vector<SceneObject*> roots;
  // A data asset may only reference other assets and templates.
  bool allowObjectRefs = true;

  struct PendingRef {
    nlohmann::json reference;
    RefPicker pick;
    std::function<void(Object*)> assign;
    std::string objectPath, field;
    std::string wantedType;
  };
  void DeferRef(nlohmann::json reference, RefPicker pick, std::function<void(Object*)> assign, std::string wantedType) {
    pending_.push_back({std::move(reference), std::move(pick), std::move(assign), objectPath, field, std::move(wantedType)});
  }
  // Resolves every deferred reference; errors for the dangling ones.
  void ResolveRefs();
  // Finds an object of the tree by its slash path from a root.
  SceneObject* FindByPath(const std::string& path) const;

 private:
  std::string file_;
  AssetDatabase* assets_;
  std::vector<PendingRef> pending_;
};

// What Spawn uses to re-point references inside the copied subtree.
class CopyContext {
 public:
  std::unordered_map<const Object*, Object*> map;
  Object* Mapped(const Object* original) const {
    auto it = map.find(original);
    return it == map.end() ? nullptr : it->second;
  }
};

}  // namespace engine
