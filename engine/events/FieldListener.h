#pragma once
// "Listen to the object my reference field names while I am enabled": a
// component keeps one of these per field, calls Enable from OnEnable,
// Disable from OnDisable and Refresh after it points the field elsewhere.
// It remembers the object it listens to, so the handlers leave that object
// even after the field changed, and it never touches an object that is gone.
//
//   engine::FieldListener<UpgradeController> upgradeListener_{
//       this, &VisualUpgradeController::upgrade, &UpgradeController::OnUpgrade,
//       &VisualUpgradeController::OnUpgrade};
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

template <class Source>
class FieldListener {
 public:
  template <class Owner>
  FieldListener(Owner* owner, Ref<Source> Owner::*field)
      : owner_(owner), read_([owner, field] { return (owner->*field).get(); }) {}
  template <class Owner, class E, class Holder, class Handler>
  FieldListener(Owner* owner, Ref<Source> Owner::*field, E Holder::*event, Handler handler)
      : FieldListener(owner, field) {
    On(event, handler);
  }
  FieldListener(const FieldListener&) = delete;
  FieldListener& operator=(const FieldListener&) = delete;

  // One more event of the source (declared on it or a base), with the
  // owner's method that hears it.
  template <class E, class Holder, class Owner, class... Args>
  FieldListener& On(E Holder::*event, void (Owner::*handler)(Args...)) {
    static_assert(std::is_base_of_v<Holder, Source>, "the event belongs to another type");
    Owner* owner = static_cast<Owner*>(owner_);
    links_.push_back({[owner, event, handler](Source& s) { Connect(s.*event, owner, handler); },
                      [owner, event, handler](Source& s) { Disconnect(s.*event, owner, handler); }});
    return *this;
  }

  // Starts listening to what the field names now (nothing when it is empty).
  void Enable() {
    Source* source = read_();
    if (!source || listened_) return;
    listened_ = source;
    for (auto& link : links_) link.connect(*source);
  }
  void Disable() {
    if (Source* source = listened_.get())
      for (auto& link : links_) link.disconnect(*source);
    listened_ = nullptr;
  }
  // The field changed: follow it if the owner is listening at all.
  void Refresh() {
    if (listened_.get() == read_()) return;
    Disable();
    if (owner_->isActiveAndEnabled()) Enable();
  }
  Source* listened() const { return listened_.get(); }

 private:
  template <class E, class Owner, class Method>
  static void Connect(E& event, Owner* owner, Method handler) {
    if constexpr (requires { event.AddListener(owner, handler); }) event.AddListener(owner, handler);
    else event.Add(owner, handler);
  }
  template <class E, class Owner, class Method>
  static void Disconnect(E& event, Owner* owner, Method handler) {
    if constexpr (requires { event.RemoveListener(owner, handler); }) event.RemoveListener(owner, handler);
    else event.Remove(owner, handler);
  }

  struct Link {
    std::function<void(Source&)> connect, disconnect;
  };
  Component* owner_;
  std::function<Source*()> read_;
  std::vector<Link> links_;
  Ref<Source> listened_;
};

}  // namespace engine
