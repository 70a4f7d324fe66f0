#pragma once
// A scene-wide manager reached through a static Instance that is found in
// the loaded scenes or, when there is none, created and kept across scene
// loads. The find-or-create runs under a per-type lock.
#include <mutex>
#include <string>

#include "engine/reflect/TypeOf.h"
#include "engine/platform/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

template <class T>
class Singleton : public engine::Behaviour {
 public:
  static T* Instance() {
    std::lock_guard<std::mutex> guard(_lock);
    if (_instance) return _instance.get();

    engine::World& world = engine::World::Current();
    _instance = world.FindObjectOfType<T>();
    auto all = world.FindObjectsOfType<T>();
    if (all.size() > 1) {
      engine::Log::Error(
          "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
          "scene might fix it.");
      return _instance.get();
    }
    if (!_instance) {
      const std::string typeName = engine::TypeOf<T>().name;
      engine::SceneObject* obj = engine::SceneObject::Create("(singleton) " + typeName);
      _instance = obj->AddComponent<T>();
      world.DontDestroyOnLoad(obj);
      engine::Log::Info("[Singleton] An instance of " + typeName + " is needed in the scene, so '" + obj->ToString() +
                        "' was created with DontDestroyOnLoad.");
    } else {
      engine::Log::Info("[Singleton] Using instance already created: " + _instance->sceneObject().name());
    }
    return _instance.get();
  }

 private:
  static inline engine::Ref<T> _instance;
  static inline std::mutex _lock;
};
