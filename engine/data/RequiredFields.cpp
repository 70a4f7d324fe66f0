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

void Walk(const SceneObject& obj, const std::string& path, const std::string& file, LoadErrors& errors) {
  for (const auto& component : obj.components()) {
    const TypeInfo& type = component->GetType();
    const void* owner = static_cast<const Object*>(component.get());
    type.ForEachField([&](const FieldInfo& field) {
      if (field.required && field.IsEmptyReference(owner))
        errors.push_back({file, path, type.name + "." + field.name(),
                          "required reference is empty: " + type.name + " cannot do its work without it"});
    });
  }
  for (const auto& child : obj.children()) Walk(*child, path + "/" + child->name(), file, errors);
}

void LogOnce(const LoadErrors& missing) {
  static std::mutex mutex;
  static std::set<std::string> logged;
  for (const LoadError& e : missing) {
    const std::string line = e.ToString();
    {
      std::lock_guard lock(mutex);
      if (!logged.insert(line).second) continue;
    }
    Log::Warning(line);
  }
}

}  // namespace

void RequiredFields::Check(const SceneObject& root, const std::string& file, LoadErrors& errors) {
  Walk(root, root.name(), file, errors);
}

void RequiredFields::CheckScene(const std::string& file, LoadErrors& errors) {
  if (!World::HasCurrent()) return;
  const World& world = World::Current();
  std::vector<std::pair<std::string, const Component*>> components;
  std::function<void(const SceneObject&, const std::string&)> collect = [&](const SceneObject& o, const std::string& path) {
    for (const auto& c : o.components()) components.emplace_back(path, c.get());
    for (const auto& child : o.children()) collect(*child, path + "/" + child->name());
  };
  world.ForEachRoot([&](SceneObject& root) { collect(root, root.name()); });
  auto present = [&](const TypeInfo& wanted) {
    for (const auto& [path, c] : components)
      if (c->GetType().IsA(wanted)) return true;
    return false;
  };
  for (const auto& [path, c] : components)
    for (const TypeInfo* t = &c->GetType(); t; t = t->base)
      for (const TypeInfo* wanted : t->requiredInScene)
        if (!present(*wanted))
          errors.push_back({file, path, c->GetType().name,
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
