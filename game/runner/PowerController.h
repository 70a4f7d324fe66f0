#pragma once
// The power of the runner and of each runner enemy: its strength and its
// life. Reaching 0 kills the actor for good.
#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"

class PowerController : public engine::Behaviour {
 public:
  float power = 0;
  bool isAlive = true;
  engine::Callback OnPowerUpdate;
  // Raised by every change that leaves the power at 0, also when already dead.
  engine::Callback OnDead;

  float Power() const { return power; }
  bool IsAlive() const { return isAlive; }

  virtual void AddPower(float value);
  virtual void MuiltiplyPower(float value);
  // Raises OnDead only: a label keeps showing the last value.
  virtual void Kill();

 private:
  void Apply(float p);
};
