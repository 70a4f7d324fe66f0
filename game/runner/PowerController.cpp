/*
 * Changes an actor's power and tells listeners. Sums and products both go through Apply, which
 * keeps the result from 0 to the largest float; Kill bypasses it.
 */
#include "game/runner/PowerController.h"

#include <limits>

#include "engine/data/Reflect.h"

void PowerController::AddPower(float value) { Apply(power + value); }

void PowerController::MuiltiplyPower(float value) { Apply(power * value); }

void PowerController::Apply(float p) {
  constexpr float kMax = std::numeric_limits<float>::max();
  // Power 3 with -4 added gives -1, stored as 0. Power and isAlive are set before OnDead, so its
  // listeners see the final state.
  if (p < 0) {
    power = 0;
    isAlive = false;
    OnDead.Invoke();
  } else if (p > kMax) {
    power = kMax;
  } else {
    power = p;
    if (p <= 0) {
      isAlive = false;
      OnDead.Invoke();
    }
  }
  OnPowerUpdate.Invoke();
}

void PowerController::Kill() {
  power = 0;
  isAlive = false;
  OnDead.Invoke();
}

static engine::TypeRegistration<PowerController> registration("PowerController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("power", &PowerController::power);
  t.Field("isAlive", &PowerController::isAlive);
  t.Method("AddPower", &PowerController::AddPower);
  t.Method("MuiltiplyPower", &PowerController::MuiltiplyPower);
  t.Method("Kill", &PowerController::Kill);
});
