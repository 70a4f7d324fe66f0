#pragma once
// The floating label above an actor: counts at a constant rate to the new
// power whenever it changes. At 0 it keeps the last value it showed.
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}
class PowerController;

class PowerUIController : public engine::Behaviour {
 public:
  engine::Ref<PowerController> powerController;
  float currentPower = 0;
  // Seconds a count takes.
  float duration = 1;
  engine::Ref<engine::Text> powerText;

  float power() const;

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  void UpdatePower();

 private:
  void Show();
  engine::Routine Count();
  engine::RoutineHandle count_;
  bool listening_ = false;
};
