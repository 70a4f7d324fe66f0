#pragma once
// A full-screen panel (a shop, an upgrade board) shown over the game by
// fading in its overlay. One popup of each type lives at a time and is
// reached through Instance(); copies made later remove themselves. Each of
// the four moments (will show, did show, will hide, did hide) is a hook for
// the derived panel and a hookable event for designers.
//
//   class ShopPopup : public PopupController<ShopPopup> { ... };
//   ShopPopup::Instance()->Show();
//
// A derived type registers its base's fields with RegisterPopupFields<T>(t).
#include "engine/events/HookableEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"

template <class T>
class PopupController : public engine::Behaviour {
 public:
  static constexpr float kFadeDuration = 0.6f;

  bool visible = false;
  engine::Ref<engine::CanvasGroup> overlay;
  engine::Ref<engine::Button> closeButton;
  engine::HookableEvent<> onWillShow;
  engine::HookableEvent<> onDidShow;
  engine::HookableEvent<> onWillHide;
  engine::HookableEvent<> onDidHide;

  static T* Instance() { return instance.get(); }
  static void SetInstance(T* popup) { instance = popup; }
  bool IsVisible() const { return visible; }

  void Awake() override {
    if (instance && instance.get() != static_cast<T*>(this)) {
      engine::Destroy(&sceneObject());
      return;
    }
    instance = static_cast<T*>(this);
    Toggle(false, true);
  }
  void OnEnable() override {
    if (closeButton) closeButton->onClick.AddListener(this, &PopupController::OnCloseButtonClicked);
  }
  void OnDisable() override {
    if (closeButton) closeButton->onClick.RemoveListener(this, &PopupController::OnCloseButtonClicked);
  }
  void OnDestroy() override {
    if (instance.get() == static_cast<T*>(this)) instance = nullptr;
  }

  virtual void OnCloseButtonClicked() { Hide(); }
  virtual void OnWillShow() {}
  virtual void OnDidShow() {}
  virtual void OnWillHide() {}
  virtual void OnDidHide() {}

  void Show() { Toggle(true, false); }
  void Show(bool instant) { Toggle(true, instant); }
  void Hide() { Toggle(false, false); }
  void Hide(bool instant) { Toggle(false, instant); }
  void Toggle() { Toggle(!visible, false); }

  void Toggle(bool show, bool instant) {
    visible = show;
    const float target = show ? 1.0f : 0.0f;
    if (instant) {
      if (overlay) {
        overlay->blocksRaycasts = show;
        overlay->alpha = target;
      }
      return;
    }
    if (show) {
      if (overlay) overlay->blocksRaycasts = true;
      OnWillShow();
      onWillShow.Invoke();
    } else {
      // The overlay keeps taking presses until it has faded out.
      OnWillHide();
      onWillHide.Invoke();
    }
    if (!overlay) {
      Completed(show);
      return;
    }
    engine::Ref<PopupController> self(this);
    engine::UITweens::Fade(*overlay, target, kFadeDuration)->OnComplete([self, show] {
      if (self) self->Completed(show);
    });
  }

 private:
  // A fade that ends after a newer toggle turned the popup the other way
  // belongs to a moment that never came: its did-moment (and, for a hide,
  // letting presses through a panel now shown) would be wrong.
  void Completed(bool shown) {
    if (visible != shown) return;
    if (shown) {
      OnDidShow();
      onDidShow.Invoke();
    } else {
      if (overlay) overlay->blocksRaycasts = false;
      OnDidHide();
      onDidHide.Invoke();
    }
  }

  static inline engine::Ref<T> instance;
};

// The designer-set fields of every popup type, registered once per T.
template <class T, class Builder>
void RegisterPopupFields(Builder& t) {
  using P = PopupController<T>;
  t.template Base<engine::Behaviour>();
  t.Field("visible", &P::visible);
  t.Field("overlay", &P::overlay);
  t.Field("closeButton", &P::closeButton);
  t.Field("onWillShow", &P::onWillShow);
  t.Field("onDidShow", &P::onDidShow);
  t.Field("onWillHide", &P::onWillHide);
  t.Field("onDidHide", &P::onDidHide);
  t.Method("Show", static_cast<void (P::*)()>(&P::Show));
  t.Method("Hide", static_cast<void (P::*)()>(&P::Hide));
  t.Method("Toggle", static_cast<void (P::*)()>(&P::Toggle));
}
