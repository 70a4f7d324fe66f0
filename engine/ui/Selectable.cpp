/*
 * Keeps press and hover as two flags and turns them into a tint. The pointer handlers only change
 * the flags; LateUpdate combines them with the interactable state and sets the colour.
 */
#include "engine/ui/Selectable.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIWalk.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && UIWalk::StateOf(sceneObject()).interactable; }

void Selectable::Awake() {
  // A graphic that was already assigned is kept; otherwise one on the same object is used.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) pressed_ = true;
}
void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }
void Selectable::OnPointerEnter(PointerEventData&) { hovered_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { hovered_ = false; }

void Selectable::OnDisable() {
  // Without this an element disabled while pressed would still count as pressed when enabled
  // again.
  pressed_ = hovered_ = false;
  if (targetGraphic && transition == SelectableTransition::ColorTint) targetGraphic->SetTint(Color::white());
}

void Selectable::LateUpdate() {
  if (!targetGraphic || transition != SelectableTransition::ColorTint) return;
  // Disabled wins over pressed, and pressed over hovered. pressed_ may still be set when the
  // element stops being interactable, so the pressed colour returns if it is switched on again
  // before the release.
  Color c = !IsInteractable() ? disabledColor : (pressed_ ? pressedColor : (hovered_ ? highlightedColor : normalColor));
  targetGraphic->SetTint(c);
}

static EnumRegistration<SelectableTransition> transitionEnum(
    "SelectableTransition", {{"None", SelectableTransition::None}, {"ColorTint", SelectableTransition::ColorTint}});

static TypeRegistration<Selectable> registration("Selectable", [](auto& t) {
  t.template Base<UIBehaviour>();
  t.Field("interactable", &Selectable::interactable);
  t.Field("transition", &Selectable::transition);
  t.Field("targetGraphic", &Selectable::targetGraphic);
  t.Field("normalColor", &Selectable::normalColor);
  t.Field("highlightedColor", &Selectable::highlightedColor);
  t.Field("pressedColor", &Selectable::pressedColor);
  t.Field("disabledColor", &Selectable::disabledColor);
  t.Method("SetInteractable", &Selectable::SetInteractable);
});

}  // namespace engine
