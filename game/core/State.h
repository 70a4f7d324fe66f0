#pragma once
// One state of a character's state machine: a component on the character's
// object. The machine enters it, steps it every frame while it is current,
// and leaves it; all three do nothing here.
#include "engine/scene/Behaviour.h"

class State : public engine::Behaviour {
 public:
  virtual void EnterState() {}
  virtual void UpdateState() {}
  virtual void ExitState() {}
};
