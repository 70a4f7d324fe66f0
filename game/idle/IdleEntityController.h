#pragma once
// The base of every piece of the idle economy. An entity re-computes its
// derived values when an input changes (Validate) and then tells whoever is
// built on it (Invalidate, raising OnInvalidate); those validate in turn, so
// a change ripples through the designer's dependency graph at once.
#include <string>
#include <utility>

#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "game/idle/PropertyEquality.h"

namespace IdleFramework {

class IdleEntityController : public engine::Behaviour {
 public:
  // Identifies the entity inside the idle manager's and its owners' lists.
  std::string id = "default";
  // Starts the keys the entity saves under; set with the scene, not by designers.
  std::string prefix;
  engine::EventHandler<> OnInvalidate;

  const std::string& Id() const { return id; }
  virtual std::string EntityType() const { return "Entity"; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  virtual void Invalidate();
  virtual void Validate();

 protected:
  // Stores a new value and validates; an equal value changes nothing, so
  // listeners hear only of real changes.
  template <class T>
  void SetProperty(T& currentValue, T newValue) {
    if (PropertyEquality::Equal(currentValue, newValue)) return;
    currentValue = std::move(newValue);
    SetDirty();
  }
  void SetDirty();
};

}  // namespace IdleFramework
