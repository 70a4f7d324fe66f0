#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along
// the slider; a fill rectangle and a handle show it.
#include "engine/events/HookableEvent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public IDragHandler {
 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  // Raised with the new value whenever it changes.
  HookableEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamped (and rounded for whole numbers); raises onValueChanged on a change.
  void SetValue(float v);
  // Like SetValue, without the event.
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEnable() override;

 private:
  friend struct SliderFields;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateFromPointer(const PointerEventData& eventData);
  float value_ = 0;
};

}  // namespace engine
