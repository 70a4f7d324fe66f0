#include "game/combat/AttackMeleeController.h"

#include "engine/data/Reflect.h"
#include "game/combat/DamageableController.h"

void AttackMeleeController::OnAttackHit() {
  // A copy: a hit that kills can end the attack and clear the list.
  const Targets hit = currentTargets;
  for (const auto& t : hit)
    if (t) OnTargetHit(t.get());
}

static engine::TypeRegistration<AttackMeleeController> registration("AttackMeleeController", [](auto& t) {
  t.template Base<AttackController>();
});
