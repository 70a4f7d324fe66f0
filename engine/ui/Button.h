#pragma once
// A press and a release over the same button, while it is interactable,
// raise its click event.
#include "engine/events/HookableEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  HookableEvent<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;
  // Clicks it from code (bots, keyboard shortcuts), with the same checks.
  void Press();
};

}  // namespace engine
