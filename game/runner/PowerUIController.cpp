/*
 * Shows an actor's power as a number that runs towards each new value. PowerController's
 * OnPowerUpdate calls UpdatePower, which restarts the Count routine; currentPower holds the number
 * on show between frames and between counts.
 */
#include "game/runner/PowerUIController.h"

#include "engine/data/Reflect.h"
#include "engine/math/NumberText.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "game/runner/PowerController.h"

float PowerUIController::power() const { return powerController ? powerController->power : 0; }

void PowerUIController::Start() {
  if (powerController) {
    powerController->OnPowerUpdate.Add(this, &PowerUIController::UpdatePower);
    listening_ = true;
  }
  // The first value is shown at once, without a count.
  currentPower = power();
  Show();
}

void PowerUIController::OnDisable() { StopAllRoutines(); }

// The power controller may outlive its label (a label removed at run time).
void PowerUIController::OnDestroy() {
  if (listening_ && powerController) powerController->OnPowerUpdate.Remove(this, &PowerUIController::UpdatePower);
  listening_ = false;
}

void PowerUIController::UpdatePower() {
  Show();
  // Two counts would both move currentPower. The new one goes on from the number now on show.
  StopRoutine(count_);
  // A count started while the label is inactive would never be resumed.
  if (power() > 0 && isActiveAndEnabled()) count_ = StartRoutine(Count());
}

void PowerUIController::Show() {
  if (powerText) powerText->SetText(engine::FormatFloat(currentPower));
}

engine::Routine PowerUIController::Count() {
  // Target and rate are fixed for the whole count: from 10 to 4 in 1 second the rate is -6, so
  // after half a second the label shows 7.
  const float target = power();
  const float d = target - currentPower;
  const float rate = d / duration;
  while (true) {
    if (currentPower == target) {
      Show();
      co_return;
    }
    const float n = currentPower + rate * engine::Time::deltaTime();
    // A step past the target lands exactly on it, which the equality test above needs to end the
    // loop.
    currentPower = ((d > 0 && n > target) || (d < 0 && n < target)) ? target : n;
    Show();
    co_await engine::WaitNextFrame{};
  }
}

static engine::TypeRegistration<PowerUIController> registration("PowerUIController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Required("powerController", &PowerUIController::powerController);
  t.Field("currentPower", &PowerUIController::currentPower);
  t.Field("duration", &PowerUIController::duration);
  t.Required("powerText", &PowerUIController::powerText);
  t.Method("UpdatePower", &PowerUIController::UpdatePower);
});
