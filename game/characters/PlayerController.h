#pragma once
// The player's fighting character of the end game: set up in the runner's
// place holding the runner's kind of weapon, it turns toward the enemy its
// fighter chose and shoots while the end game runs, and when its health is
// gone it falls as a ragdoll and the end game is lost.
#include <vector>

#include "engine/scene/Ref.h"
#include "game/characters/AICharacterController.h"

namespace engine {
class Transform;
}
class DamageableController;
class FighterController;
class WeaponController;

class PlayerController : public AICharacterController {
 public:
  // The weapon models it can show; SetUp shows those of the runner's kind.
  std::vector<engine::Ref<WeaponController>> weapons;
  engine::Ref<engine::Transform> ragdoll;

  DamageableController* damageable() const { return damageable_.get(); }
  FighterController* fighter() const { return fighter_.get(); }
  engine::Transform* Ragdoll() const { return ragdoll.get(); }

  bool IsAlive() const override;

  void SetUp();

  void Awake() override;
  void Start() override;

 protected:
  void NextState() override;

 private:
  engine::Ref<DamageableController> damageable_;
  engine::Ref<FighterController> fighter_;
};
