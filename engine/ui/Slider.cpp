/*
 * Holds a value within a range and converts it both ways: pointer position into value, and value
 * into the anchors of the fill and the handle. The setters, the pointer and OnEnable all go
 * through Set, which limits the value, updates the visuals and then raises the event if asked.
 * Reversed directions mirror the fraction in both conversions, so the handle follows the pointer.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

float Slider::normalizedValue() const {
  // Equal limits leave no range to take a fraction of.
  if (Mathf::Approximately(minValue, maxValue)) return 0;
  return Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(minValue, maxValue, t)); }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  // The limits may be given in reverse, such as 10 to 0, so they are sorted before clamping.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  // An unchanged value raises no event but still updates the visuals, because the limits or the
  // direction may have changed since.
  if (v == value_) {
    UpdateVisuals();
    return;
  }
  value_ = v;
  // The value and the visuals are in place before the event, so a listener sees the new state.
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  int axis = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom ? 1 : 0;
  if (fillRect) {
    Vector2 mn = fillRect->anchorMin(), mx = fillRect->anchorMax();
    // Only the slider's axis is changed; the other keeps its anchors. At a fraction of 0.3 the
    // fill spans 0 to 0.3, or 0.7 to 1 when reversed.
    mn[axis] = reverse ? 1 - t : 0;
    mx[axis] = reverse ? 1 : t;
    fillRect->SetAnchors(mn, mx);
  }
  if (handleRect) {
    Vector2 mn = handleRect->anchorMin(), mx = handleRect->anchorMax();
    // Both anchors meet at one point, so along this axis the handle's size comes from its size
    // delta alone.
    mn[axis] = mx[axis] = reverse ? 1 - t : t;
    handleRect->SetAnchors(mn, mx);
  }
}

void Slider::UpdateFromPointer(const PointerEventData& eventData) {
  // The track is what the fill (or the handle) moves within.
  RectTransform* track = nullptr;
  // The cast gives null when the parent is not a rectangle, and the next candidate is tried.
  if (fillRect) track = dynamic_cast<RectTransform*>(fillRect->parent());
  if (!track && handleRect) track = dynamic_cast<RectTransform*>(handleRect->parent());
  if (!track) track = rectTransform();
  if (!track) return;
  Canvas* c = nullptr;
  // The nearest canvas at or above this object supplies the camera; null makes the conversion
  // treat the track as lying on an overlay.
  for (SceneObject* o = &sceneObject(); o && !c; o = o->parent()) c = o->GetComponent<Canvas>();
  const Camera* cam = c ? c->eventCamera() : nullptr;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, eventData.position, cam, local)) return;
  Rect r = track->rect();
  int axis = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom ? 1 : 0;
  float size = axis == 0 ? r.width : r.height;
  if (size <= 0) return;
  // On a track 200 wide with a centred pivot, a local x of -50 gives (-50 + 100) / 200 = 0.25, or
  // 0.75 when reversed. Dragging past an end is clamped below.
  float t = ((axis == 0 ? local.x - r.xMin() : local.y - r.yMin())) / size;
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
  SetNormalizedValue(Mathf::Clamp01(t));
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (IsInteractable()) UpdateFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (IsInteractable()) UpdateFromPointer(eventData);
}

// Brings a value stored directly in the field into the limits and lines up the visuals, without
// raising the event.
void Slider::OnEnable() { Set(value_, false); }

static EnumRegistration<SliderDirection> directionEnum(
    "SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight}, {"RightToLeft", SliderDirection::RightToLeft},
                        {"BottomToTop", SliderDirection::BottomToTop}, {"TopToBottom", SliderDirection::TopToBottom}});

struct SliderFields {
  static void Fill(TypeBuilder<Slider>& t) {
    t.Base<Selectable>();
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("direction", &Slider::direction);
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("value", &Slider::value_);
    t.Field("onValueChanged", &Slider::onValueChanged);
    t.Method("SetValue", &Slider::SetValue);
  }
};

static TypeRegistration<Slider> registration("Slider", SliderFields::Fill);

}  // namespace engine
