#pragma once
// What a projectile reports when it reaches its target.
#include "engine/scene/Ref.h"
#include "game/combat/DamageableController.h"

struct TargetHitEventArgs {
  engine::Ref<DamageableController> target;
  int damage = 0;

  TargetHitEventArgs(DamageableController* target, int damage) : target(target), damage(damage) {}
  explicit TargetHitEventArgs(DamageableController* target) : TargetHitEventArgs(target, 0) {}
};
