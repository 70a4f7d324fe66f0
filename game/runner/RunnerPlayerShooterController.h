#pragma once
// The runner placed in the levels: a RunnerPlayerController that holds the
// weapon models, switches between them and plays the runner's death.
#include <vector>

#include "engine/scene/Ref.h"
#include "game/runner/RunnerPlayerController.h"
#include "game/runner/WeaponType.h"

class GameManager;
class WeaponController;

class RunnerPlayerShooterController : public RunnerPlayerController {
 public:
  std::vector<engine::Ref<WeaponController>> weapons;
  engine::Ref<WeaponController> currentWeapon;

  WeaponController* CurrentWeapon() const { return currentWeapon.get(); }

  void Start() override;
  void OnDestroy() override;

  // Activates the weapons of this type and deactivates all others; with no
  // weapon of the type, all go and currentWeapon keeps the last (inactive) one.
  void ChangeWeapon(::WeaponType weaponType);
  void Dead();

 private:
  void StartShootAnimation();
  engine::Ref<GameManager> game_;
};
