#pragma once
// Base of everything a ranged attack fires: released at its targets with a
// damage, it reports its hit through OnTargetHit and leaves the damage to
// whoever listens (the spawner that made it).
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/combat/TargetHitEventArgs.h"

class DamageableController;

using DamageableTargets = std::vector<engine::Ref<DamageableController>>;

class ProjectileController : public engine::Behaviour {
 public:
  // Sender: the projectile.
  engine::EventHandler<TargetHitEventArgs> OnTargetHit;

  virtual void Release(const DamageableTargets& targets, int damage) {}
  virtual void TargetHit(DamageableController* target, int damage);
};
