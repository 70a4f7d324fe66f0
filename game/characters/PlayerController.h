#pragma once
// The player's fighting character of the end game: set up in the runner's
// place holding the runner's kind of weapon, it turns toward the enemy its
// fighter chose and shoots while the end game runs, and when its health is
// gone it falls as a ragdoll and the end game is lost.
#include <vector>

#include "engine/scene/Ref.h"
#include "game/characters/FightingCharacterController.h"

namespace engine {
class Transform;
}
class WeaponController;

class PlayerController : public FightingCharacterController {
 public:
  // The weapon models it can show; SetUp shows those of the runner's kind.
  std::vector<engine::Ref<WeaponController>> weapons;
  engine::Ref<engine::Transform> ragdoll;

  engine::Transform* Ragdoll() const { return ragdoll.get(); }

  void SetUp();

 protected:
  void EnterIdleState() override;
  void EnterAttackState() override;
  void EnterDieState() override;
};
