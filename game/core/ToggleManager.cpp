/*
 * Polls the keys each frame and acts on every binding whose key has just gone down: it flips an
 * object's active state, flips a component's enabled state, fires an animator trigger or invokes
 * an event. The lists are handled in that fixed order, and a pressed binding without a target ends
 * the whole update, so the lists after it are skipped too. The registrations below give the key
 * names, the binding types and the lists their names for reflection.
 */
#include "game/core/ToggleManager.h"

#include "engine/anim/Animator.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace {

// A binding without a target stops the frame's handling, as a designer
// would see it fail; the message says which one so it can be mended.
void ReportMissing(const char* list, std::size_t index) {
  // The index counts from zero: the second script binding is reported as scriptsBindings[1].
  engine::Log::Error(std::string("ToggleManager: ") + list + "[" + std::to_string(index) +
                     "] has no target; the remaining bindings of this frame are skipped");
}

}  // namespace

void ToggleManager::Update() {
  using engine::Input;
  for (std::size_t i = 0; i < sceneObjectsBindings.size(); ++i) {
    auto& b = sceneObjectsBindings[i];
    if (!Input::GetKeyDown(b.keyCode)) continue;
    // The key is tested before the target, so an empty binding goes unreported, and stops nothing,
    // until its key is pressed.
    if (!b.component) return ReportMissing("sceneObjectsBindings", i);
    // The new state is read from the object at this moment. Two bindings with the same key and the
    // same object therefore cancel out: an active object is switched off and on again within one
    // frame.
    b.component->SetActive(!b.component->activeSelf());
  }
  for (std::size_t i = 0; i < scriptsBindings.size(); ++i) {
    auto& b = scriptsBindings[i];
    if (!Input::GetKeyDown(b.keyCode)) continue;
    if (!b.component) return ReportMissing("scriptsBindings", i);
    b.component->SetEnabled(!b.component->enabled());
  }
  for (std::size_t i = 0; i < animationBindings.size(); ++i) {
    auto& b = animationBindings[i];
    if (!Input::GetKeyDown(b.keyCode)) continue;
    if (!b.component) return ReportMissing("animationBindings", i);
    b.component->SetTrigger(b.parameter);
  }
  // Here the component is the event itself, held by value in the binding, so there is no target to
  // be missing and no error path.
  for (auto& b : eventsBindings)
    if (Input::GetKeyDown(b.keyCode)) b.component.Invoke();
}

using SceneObjectBinding = ToggleManager::Binding<engine::Ref<engine::SceneObject>>;
using ScriptBinding = ToggleManager::Binding<engine::Ref<engine::Behaviour>>;
using AnimatorBinding = ToggleManager::AnimationBinding<engine::Ref<engine::Animator>>;
using EventBinding = ToggleManager::Binding<engine::HookableEvent<>>;

// The lambda is called on the spot, so the registration receives the finished list of pairs.
static engine::EnumRegistration<engine::KeyCode> keyCodeNames("KeyCode", [] {
  using K = engine::KeyCode;
  std::vector<std::pair<const char*, K>> m;
  // The order must follow the enumerators of KeyCode, because a name's index is cast to its key:
  // "None" is 0, "A" is 1, "Z" is 26 and "Alpha0" is 27. A new key needs its name at the same
  // position.
  static const char* names[] = {
      "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
      "T", "U", "V", "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5",
      "Alpha6", "Alpha7", "Alpha8", "Alpha9", "Space", "Return", "Escape", "Backspace", "Tab", "LeftShift",
      "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt", "UpArrow", "DownArrow",
      "LeftArrow", "RightArrow", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
      "Mouse0", "Mouse1", "Mouse2"};
  // Stops the build when a key is added without a name or the reverse. It compares counts only, so
  // the order has to be kept by hand.
  static_assert(sizeof(names) / sizeof(names[0]) == static_cast<int>(K::Count));
  for (int i = 0; i < static_cast<int>(K::Count); ++i) m.emplace_back(names[i], static_cast<K>(i));
  return m;
}());

// Each alias is a separate instance of the binding template and so a type of its own, which is why
// every one is registered, even where the fields are alike.
static engine::TypeRegistration<SceneObjectBinding> sceneObjectBindingType("ToggleManager.SceneObjectBinding",
                                                                          [](auto& t) {
                                                                            t.Field("component", &SceneObjectBinding::component);
                                                                            t.Field("keyCode", &SceneObjectBinding::keyCode);
                                                                          });
static engine::TypeRegistration<ScriptBinding> scriptBindingType("ToggleManager.ScriptBinding", [](auto& t) {
  t.Field("component", &ScriptBinding::component);
  t.Field("keyCode", &ScriptBinding::keyCode);
});
static engine::TypeRegistration<AnimatorBinding> animatorBindingType("ToggleManager.AnimationBinding", [](auto& t) {
  t.Field("component", &AnimatorBinding::component);
  t.Field("keyCode", &AnimatorBinding::keyCode);
  // The trigger name that Update hands to SetTrigger; the other two fields come from the Binding
  // base.
  t.Field("parameter", &AnimatorBinding::parameter);
});
static engine::TypeRegistration<EventBinding> eventBindingType("ToggleManager.EventBinding", [](auto& t) {
  t.Field("component", &EventBinding::component);
  t.Field("keyCode", &EventBinding::keyCode);
});

static engine::TypeRegistration<ToggleManager> registration("ToggleManager", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("sceneObjectsBindings", &ToggleManager::sceneObjectsBindings);
  t.Field("scriptsBindings", &ToggleManager::scriptsBindings);
  t.Field("animationBindings", &ToggleManager::animationBindings);
  t.Field("eventsBindings", &ToggleManager::eventsBindings);
});
