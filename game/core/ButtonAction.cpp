/*
 * Hooks Execute to the clicks of the button field for as long as the component is enabled.
 * OnEnable and OnDisable pass the same object and method, so the removal names exactly what was
 * added.
 */
#include "game/core/ButtonAction.h"

#include "engine/data/Reflect.h"

void ButtonAction::Awake() {
  // The action belongs with a button: make sure its object has one.
  if (!GetComponent<engine::Button>()) AddComponent<engine::Button>();
}

void ButtonAction::OnEnable() {
  if (button) button->onClick.AddListener(this, &ButtonAction::Execute);
}

void ButtonAction::OnDisable() {
  if (button) button->onClick.RemoveListener(this, &ButtonAction::Execute);
}

static engine::TypeRegistration<ButtonAction> registration("ButtonAction", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Required("button", &ButtonAction::button);
  t.Method("Execute", &ButtonAction::Execute);
});
