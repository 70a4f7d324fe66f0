#pragma once
// A keyboard tool for development and capture: designer-made bindings from
// keys to scene objects, components, animator triggers and hookable events
// switch things while the game runs.
#include <string>
#include <vector>

#include "engine/events/HookableEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Ref.h"
#include "game/core/Singleton.h"

namespace engine {
class Animator;
class Behaviour;
class SceneObject;
}  // namespace engine

class ToggleManager : public Singleton<ToggleManager> {
 public:
  template <class T>
  struct Binding {
    T component{};
    engine::KeyCode keyCode = engine::KeyCode::None;
  };
  template <class T>
  struct AnimationBinding : Binding<T> {
    std::string parameter;
  };

  std::vector<Binding<engine::Ref<engine::SceneObject>>> sceneObjectsBindings;
  std::vector<Binding<engine::Ref<engine::Behaviour>>> scriptsBindings;
  std::vector<AnimationBinding<engine::Ref<engine::Animator>>> animationBindings;
  std::vector<Binding<engine::HookableEvent<>>> eventsBindings;

  void Update() override;
};
