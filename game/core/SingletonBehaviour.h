#pragma once
// A scene-wide manager that registers itself when it comes to life; a newer
// copy (from a newly loaded scene, say) replaces the older one, whose whole
// scene object is destroyed.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

template <class T>
class SingletonBehaviour : public engine::Behaviour {
 public:
  static T* Instance() { return slot.get(); }
  static void SetInstance(T* value) { slot = value; }

  // Derived classes with their own creation work override this and call it first.
  void Awake() override {
    T* self = static_cast<T*>(this);
    if (slot && slot.get() != self) engine::Destroy(&slot->sceneObject());
    slot = self;
  }

 private:
  static inline engine::Ref<T> slot;
};
