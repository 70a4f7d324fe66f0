#pragma once
// The data asset that mirrors an idle entity's derived values for views. It
// raises its own OnInvalidate only when a mirrored value really changed, so
// views redraw no more often than needed.
#include <string>
#include <utility>

#include "engine/data/DataAsset.h"
#include "engine/events/Event.h"
#include "game/idle/PropertyEquality.h"

namespace IdleFramework {

template <class T>
class BaseData : public engine::DataAsset {
 public:
  std::string id;
  std::string title;
  // The name of the picture shown for this entity.
  std::string icon;
  engine::EventHandler<> OnInvalidate;
  // A mirrored value changed since the last Validate(); run-time only.
  bool isDirty = false;

  const std::string& Id() const { return id; }
  const std::string& Title() const { return title; }
  const std::string& Icon() const { return icon; }

  // Copies the controller's values (TrySetProperty), then Validate().
  virtual void Validate(T& controller) {}

  void Validate() {
    if (!isDirty) return;
    isDirty = false;
    OnInvalidate.Invoke(this, engine::EventArgs{});
  }

 protected:
  template <class T2>
  bool TrySetProperty(T2& currentValue, T2 newValue) {
    if (PropertyEquality::Equal(currentValue, newValue)) return false;
    currentValue = std::move(newValue);
    isDirty = true;
    return true;
  }
};

}  // namespace IdleFramework
