#pragma once
// Base of elements the player presses: the interactable switch (combined
// with the canvas groups above) and a colour tint of its target graphic for
// the normal, hovered, pressed and disabled looks.
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;

enum class SelectableTransition { None = 0, ColorTint = 1 };

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool interactable = true;
  SelectableTransition transition = SelectableTransition::ColorTint;
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::white();
  Color highlightedColor = Color(0.96f, 0.96f, 0.96f, 1);
  Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1);
  Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);

  // The own switch and every canvas group above.
  bool IsInteractable() const;
  void SetInteractable(bool value) { interactable = value; }
  bool isPressed() const { return pressed_; }
  bool isHovered() const { return hovered_; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;

  void Awake() override;
  void OnDisable() override;
  // The look follows the state every frame (a group may change under it).
  void LateUpdate() override;

 private:
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace engine
