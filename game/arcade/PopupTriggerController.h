#pragma once
// Opens a popup when the player has stood in a place for a while: a timer
// interaction that, at its timeout, switches to a camera view of its own and
// shows the popup. Closing the popup or walking away ends the interaction and
// puts the view and the popup back. The timer stands still while the popup is
// open, so one visit opens it once; the player leaves and comes back for more.
//
// A concrete trigger names its popup by overriding Popup():
//   class ShopTrigger : public PopupTriggerController<ShopPopup> {
//     PopupController<ShopPopup>* Popup() override { return ShopPopup::Instance(); }
//   };
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/arcade/PopupController.h"
#include "game/arcade/TimerInteractionController.h"

template <class T>
class PopupTriggerController : public TimerInteractionController {
 public:
  // Optional: a camera view that is on only while the popup is open.
  engine::Ref<engine::Transform> virtualCamera;

  virtual PopupController<T>* Popup() { return popup.get(); }
  // Whether the popup on screen is the one this trigger opened.
  bool Opened() const { return opened; }

  void Awake() override {
    TimerInteractionController::Awake();
    SetCameraView(false);
  }

  bool TimerEnabled() override {
    PopupController<T>* p = Popup();
    // Without a popup there is nothing to count toward.
    return TimerInteractionController::TimerEnabled() && p && !p->IsVisible();
  }

  void OnTimeout() override {
    TimerInteractionController::OnTimeout();
    PopupController<T>* p = Popup();
    if (!p || p->IsVisible()) return;
    SetCameraView(true);
    listening = p;
    p->onWillHide.AddListener(this, &PopupTriggerController::OnClose);
    opened = true;
    p->Show();
  }

  void OnInteractionEnd() override {
    TimerInteractionController::OnInteractionEnd();
    SetCameraView(false);
    // A popup opened by someone else (a button, another trigger) stays open
    // when the player merely walks through this place.
    if (!opened) return;
    opened = false;
    if (PopupController<T>* p = Popup()) p->Hide();
    StopListening();
  }

  virtual void OnClose() {
    StopListening();
    opened = false;
    EndInteraction();
  }

  void OnDestroy() override { StopListening(); }

 protected:
  // Nothing in the base sets it; concrete triggers override Popup().
  engine::Ref<PopupController<T>> popup;

 private:
  void SetCameraView(bool on) {
    if (virtualCamera) virtualCamera->sceneObject().SetActive(on);
  }
  void StopListening() {
    if (listening) listening->onWillHide.RemoveListener(this, &PopupTriggerController::OnClose);
    listening = nullptr;
  }

  engine::Ref<PopupController<T>> listening;
  bool opened = false;
};

// The designer-set fields of every popup trigger type, registered once per T.
template <class T, class Builder>
void RegisterPopupTriggerFields(Builder& t) {
  t.template Base<TimerInteractionController>();
  t.Field("virtualCamera", &PopupTriggerController<T>::virtualCamera);
  t.Method("OnClose", &PopupTriggerController<T>::OnClose);
}
