#pragma once
// A gate that hands the runner another weapon.
#include "game/runner/GateController.h"
#include "game/runner/WeaponType.h"

class ChangeWeaponGateController : public GateController {
 public:
  ::WeaponType weaponType = ::WeaponType::None;

  void ApplyEffect() override;
};
