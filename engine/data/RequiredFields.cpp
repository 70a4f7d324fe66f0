/*
 * Finds required references that content left empty, and components whose needed companions are
 * absent from the loaded scenes. The first check walks one object tree, the second gathers the
 * components of the current world and searches among them. Both append to the caller's error list.
 * The logging variants run the same checks into a local list and print each distinct line once,
 * and the logging switch affects only them.
 */
#include "engine/data/RequiredFields.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <set>

#include "engine/reflect/TypeInfo.h"
#include "engine/platform/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

std::atomic<bool> g_logging{true};

// Every template load walks its whole tree and almost nothing is missing, so
// the walk builds no text (object paths, field names) until it finds a gap.
std::string PathOf(const std::vector<const SceneObject*>& chain) {
  std::string path;
  // A chain of Root and Child gives "Root/Child"; the separator is left out while the path is
  // still empty.
  for (const SceneObject* o : chain) path += (path.empty() ? "" : "/") + o->name();
  return path;
}

// The base type's fields first, as they are declared.
void CheckFields(const TypeInfo& declared, const TypeInfo& type, const void* owner,
                 const std::vector<const SceneObject*>& chain, const std::string& file, LoadErrors& errors) {
  // While `declared` climbs to the base, `type` stays the component's own type, so an inherited
  // field is still reported under the concrete type's name.
  if (declared.base) CheckFields(*declared.base, type, owner, chain, file, errors);
  for (const auto& field : declared.ownFields)
    if (field->required && field->IsEmptyReference(owner))
      errors.push_back({file, PathOf(chain), type.name + "." + field->name(),
                        "required reference is empty: " + type.name + " cannot do its work without it"});
}

void Walk(const SceneObject& obj, std::vector<const SceneObject*>& chain, const std::string& file, LoadErrors& errors) {
  chain.push_back(&obj);
  for (const auto& component : obj.components()) {
    const TypeInfo& type = component->GetType();
    CheckFields(type, type, static_cast<const Object*>(component.get()), chain, file, errors);
  }
  for (const auto& child : obj.children()) Walk(*child, chain, file, errors);
  // Undoes the push above, so that a sibling visited next does not get this object in its path.
  chain.pop_back();
}

void LogOnce(const LoadErrors& missing) {
  static std::mutex mutex;
  static std::set<std::string> logged;
  for (const LoadError& e : missing) {
    const std::string line = e.ToString();
    {
      // The lock covers only the look-up and insert, not the log call. The whole error text is the
      // key.
      std::lock_guard lock(mutex);
      if (!logged.insert(line).second) continue;
    }
    Log::Warning(line);
  }
}

}  // namespace

void RequiredFields::Check(const SceneObject& root, const std::string& file, LoadErrors& errors) {
  std::vector<const SceneObject*> chain;
  Walk(root, chain, file, errors);
}

void RequiredFields::CheckScene(const std::string& file, LoadErrors& errors) {
  // With no world there is nothing to check, which counts as no errors.
  if (!World::HasCurrent()) return;
  const World& world = World::Current();
  // Runs after every scene commit: the object paths are made only for an error.
  std::vector<const Component*> components;
  struct Collect {
    std::vector<const Component*>& out;
    void operator()(const SceneObject& o) const {
      for (const auto& c : o.components()) out.push_back(c.get());
      for (const auto& child : o.children()) (*this)(*child);
    }
  } collect{components};
  world.ForEachRoot([&](SceneObject& root) { collect(root); });
  // IsA lets a derived type satisfy the need, and since the list holds every gathered component,
  // one can also satisfy its own requirement.
  auto present = [&](const TypeInfo& wanted) {
    for (const Component* c : components)
      if (c->GetType().IsA(wanted)) return true;
    return false;
  };
  for (const Component* c : components)
    for (const TypeInfo* t = &c->GetType(); t; t = t->base)
      for (const TypeInfo* wanted : t->requiredInScene)
        if (!present(*wanted))
          errors.push_back({file, c->sceneObject().Path(), c->GetType().name,
                            "needs a " + wanted->name + " in the scene, and the scene has none"});
}

void RequiredFields::LogMissingInScene(const std::string& file) {
  if (!g_logging) return;
  LoadErrors missing;
  CheckScene(file, missing);
  LogOnce(missing);
}

void RequiredFields::SetLogging(bool on) { g_logging = on; }

void RequiredFields::LogMissing(const SceneObject& root, const std::string& file) {
  if (!g_logging) return;
  LoadErrors missing;
  Check(root, file, missing);
  LogOnce(missing);
}

}  // namespace engine
