#pragma once
// The pointer events an interface component may take, and how the event
// system finds the component that takes one: the object hit or the nearest
// ancestor with an active component of that kind.
#include <vector>

#include "engine/scene/ComponentList.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {

struct PointerEventData;

class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

class ExecuteEvents {
 public:
  // The object (this one or an ancestor) whose components take events of kind T.
  template <class T>
  static SceneObject* GetEventHandler(SceneObject* obj) {
    for (SceneObject* o = obj; o; o = o->parent())
      if (CanHandle<T>(*o)) return o;
    return nullptr;
  }
  template <class T>
  static bool CanHandle(const SceneObject& obj) {
    for (const auto& c : obj.components())
      if (ComponentAs<T>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
  }
  // Calls every active component of kind T on `obj`; true when one took it.
  template <class T, class Fn>
  static bool Execute(SceneObject* obj, Fn&& fn) {
    if (!obj) return false;
    bool any = false;
    // Gathered first: a handler may add, disable or destroy components.
    ComponentList<Component> targets;
    for (const auto& c : obj->components())
      if (ComponentAs<T>(c.get()) && c->isActiveAndEnabled()) targets.Add(c.get());
    targets.ForEach([&](Component& c) {
      if (!c.isActiveAndEnabled()) return;
      fn(*ComponentAs<T>(&c));
      any = true;
    });
    return any;
  }
  // Execute on the nearest handler at or above `obj`; returns that object.
  template <class T, class Fn>
  static SceneObject* ExecuteHierarchy(SceneObject* obj, Fn&& fn) {
    SceneObject* h = GetEventHandler<T>(obj);
    if (h) Execute<T>(h, fn);
    return h;
  }
};

}  // namespace engine
