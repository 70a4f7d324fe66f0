#pragma once
// What the road builder writes into one placed gate. Numbers of -1 keep the
// template's value; the kind fields are used by the gate kind they belong to.
#include "engine/scene/Ref.h"
#include "game/runner/UpgradeWeaponGateController.h"
#include "game/runner/WeaponType.h"

namespace IdleFramework {
class CurrencyData;
}

namespace RunnerBuilder {

struct GateSetup {
  float value = -1;
  UpgradeWeaponGateController::GateType gateType = UpgradeWeaponGateController::GateType::Damage;
  UpgradeWeaponGateController::Operation operation = UpgradeWeaponGateController::Operation::Sum;
  float UIModifier = -1;
  // Each shot into the gate's value part adds this.
  float valueToIncrease = -1;
  ::WeaponType weaponType = ::WeaponType::None;
  float price = 0;
  engine::Ref<IdleFramework::CurrencyData> currency;
};

}  // namespace RunnerBuilder
