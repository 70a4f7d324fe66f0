/*
 * Turns a pointer click or a scripted Press into one onClick event, unless the button is inactive,
 * disabled or not interactable.
 */
#include "engine/ui/Button.h"

#include "engine/data/Reflect.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

static TypeRegistration<Button> registration("Button", [](auto& t) {
  t.template Base<Selectable>();
  t.Field("onClick", &Button::onClick);
  t.Method("Press", &Button::Press);
});

}  // namespace engine
