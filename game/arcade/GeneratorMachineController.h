#pragma once
// A machine on the floor that produces: every `period` seconds it has its
// collectible generator throw out a piece worth `amount`, as long as fewer
// than `maxWaiting` of its pieces lie uncollected (so an unattended machine
// does not bury the floor).
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/arcade/CollectibleGenerator.h"
#include "game/idle/CurrencyAmount.h"

class GeneratorMachineController : public engine::Behaviour {
 public:
  engine::Ref<CollectibleGenerator> generator;
  IdleFramework::CurrencyAmount amount;
  float period = 2;
  int maxWaiting = 6;

  // Pieces out and not yet collected.
  int WaitingCount();

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::RoutineHandle producing;
  engine::Routine Produce();
  std::vector<engine::Ref<CollectibleController>> waiting;
};
