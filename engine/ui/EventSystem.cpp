/*
 * Turns the mouse's state into pointer events on scene objects, once per Update and only in the
 * most recently enabled event system. Each pass ray casts at the mouse position, takes the front
 * hit, then handles press, movement, drag and release in that order. These steps share pointer_,
 * which carries the pressed, dragged and hovered objects from one frame to the next.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// Ordered by when each was enabled; the last entry is the current one.
std::vector<Ref<EventSystem>>& Enabled() {
  static std::vector<Ref<EventSystem>> list;
  return list;
}

// A null `obj` gives false, so nothing counts as shared with an empty hover.
bool IsAncestorOrSelf(const SceneObject* ancestor, const SceneObject* obj) {
  for (const SceneObject* o = obj; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}
}  // namespace

EventSystem* EventSystem::current() {
  auto& list = Enabled();
  DropDead(list);
  return list.empty() ? nullptr : list.back().get();
}

void EventSystem::OnEnable() {
  auto& list = Enabled();
  // Dropping an earlier entry first moves this system to the back without a duplicate.
  std::erase_if(list, [&](const Ref<EventSystem>& e) { return !e || e.get() == this; });
  list.emplace_back(this);
}

void EventSystem::OnDisable() {
  std::erase_if(Enabled(), [&](const Ref<EventSystem>& e) { return !e || e.get() == this; });
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
  results.clear();
  UISystem& ui = UISystem::Get();
  ui.UpdateCanvasRects(false);
  for (GraphicRaycaster* r : ui.raycasters()) r->Raycast(eventData, results);
  // Overlays come first whatever their order: an overlay at 0 beats a world canvas at 5. Full ties
  // keep the order in which the raycasters added them, since the sort is stable.
  std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.distance < b.distance;
  });
  for (std::size_t i = 0; i < results.size(); ++i) results[i].index = static_cast<int>(i);
}

void EventSystem::Update() {
  if (current() != this) return;
  ProcessPointer();
}

void EventSystem::ProcessPointer() {
  Vector3 m = Input::mousePosition();
  Vector2 pos(m.x, m.y);
  // The first pass has no earlier position to compare with, so it reports no movement.
  pointer_.delta = started_ ? pos - pointer_.position : Vector2();
  pointer_.position = pos;
  started_ = true;
  RaycastAll(pointer_, hits_);
  pointer_.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
  SceneObject* hit = pointer_.pointerCurrentRaycast.gameObject.get();

  // Press comes before release, so a button that goes down and up within one frame can still
  // click.
  if (Input::GetMouseButtonDown(0)) ProcessPress(hit);
  ProcessMove(hit);
  if (Input::GetMouseButton(0)) ProcessDrag();
  if (Input::GetMouseButtonUp(0)) ProcessRelease(hit);
}

void EventSystem::ProcessPress(SceneObject* hit) {
  pointer_.eligibleForClick = true;
  pointer_.delta = Vector2();
  pointer_.dragging = false;
  pointer_.pressPosition = pointer_.position;
  pointer_.pointerPressRaycast = pointer_.pointerCurrentRaycast;
  SceneObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      hit, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
  // Something that only takes clicks still takes the press.
  if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  pointer_.pointerPress = press;
  pointer_.rawPointerPress = hit;
  // Only a candidate: OnBeginDrag waits until the pointer has moved past the threshold.
  pointer_.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
}

void EventSystem::ProcessRelease(SceneObject* hit) {
  SceneObject* press = pointer_.pointerPress.get();
  ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
  // A click is a press and a release over the same element.
  SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  // Both sides are found by walking up, so pressing a button's label and releasing on its icon
  // still clicks the button. If a child took the press through a down handler but takes no clicks,
  // `press` is the child and its parent gets no click.
  if (press && press == clickHandler && pointer_.eligibleForClick) {
    ++pointer_.clickCount;
    ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
  }
  if (pointer_.dragging && pointer_.pointerDrag)
    ExecuteEvents::Execute<IEndDragHandler>(pointer_.pointerDrag.get(),
                                            [&](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
  // Cleared only after the callbacks, so that up, click and end-drag handlers still see the press
  // data.
  pointer_.eligibleForClick = false;
  pointer_.pointerPress = nullptr;
  pointer_.rawPointerPress = nullptr;
  pointer_.pointerDrag = nullptr;
  pointer_.dragging = false;
}

void EventSystem::ProcessMove(SceneObject* hit) {
  SceneObject* old = pointer_.pointerEnter.get();
  if (old == hit) return;
  // Exit the old chain up to (not including) the common ancestor, enter the new one.
  SceneObject* common = nullptr;
  // Moving from label A to label B in one panel makes the panel common: A exits, B enters, and the
  // panel hears nothing. With no old hit, common stays null and the whole new chain enters.
  for (SceneObject* o = hit; o && !common; o = o->parent())
    if (IsAncestorOrSelf(o, old)) common = o;
  for (SceneObject* o = old; o && o != common; o = o->parent())
    ExecuteEvents::Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
  // Set between the two loops: exit handlers still see the old object, enter handlers the new one.
  pointer_.pointerEnter = hit;
  for (SceneObject* o = hit; o && o != common; o = o->parent())
    ExecuteEvents::Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
}

void EventSystem::ProcessDrag() {
  SceneObject* drag = pointer_.pointerDrag.get();
  if (!drag) return;
  if (!pointer_.dragging) {
    float threshold = static_cast<float>(pixelDragThreshold);
    // Squares are compared to spare a root. With a threshold of 10, a move of (6, 8) gives 100,
    // which is enough to start.
    if ((pointer_.position - pointer_.pressPosition).sqrMagnitude() < threshold * threshold) return;
    pointer_.dragging = true;
    ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
    // Once something is being dragged, letting go is not a click.
    if (pointer_.pointerPress.get() != drag) pointer_.eligibleForClick = false;
  }
  // Holding still sends no OnDrag. The frame that begins the drag also sends one if the pointer
  // moved in it.
  if (!(pointer_.delta == Vector2()))
    ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(pointer_); });
}

static TypeRegistration<EventSystem> registration("EventSystem", [](auto& t) {
  t.template Base<UIBehaviour>();
  t.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
});

}  // namespace engine
