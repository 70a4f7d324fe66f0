#pragma once
// A scene-wide manager found in the scene on first read and forgotten when
// any component of its type is destroyed. Nothing is ever created.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

template <class T>
class SceneSingleton : public engine::Behaviour {
 public:
  static T* Instance() {
    if (!instance) instance = engine::World::Current().FindObjectOfType<T>();
    return instance.get();
  }

  // Derived classes that react to destruction extend this and call it.
  void OnDestroy() override { instance = nullptr; }

 protected:
  static inline engine::Ref<T> instance;
};
