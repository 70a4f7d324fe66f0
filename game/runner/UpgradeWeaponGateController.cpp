/*
 * Turns a gate's statistic, operation and value into its label and look, and on passing into a
 * change of the run's weapon statistics. SetUp draws the gate from its starting settings;
 * IncreaseValue then moves the value, may flip a bad operation to its good counterpart, and
 * redraws what changed. ApplyEffect uses whatever operation and value stand at that moment, writes
 * the result into WeaponsManager and announces it.
 */
#include "game/runner/UpgradeWeaponGateController.h"

#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/math/NumberText.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/runner/WeaponsManager.h"

using Operation = UpgradeWeaponGateController::Operation;
using GateType = UpgradeWeaponGateController::GateType;

void UpgradeWeaponGateController::Start() {
  GateController::Start();
  SetUp();
}

// Reads the value member, so callers must store the new value first. A value of 0.25 with
// UIModifier 100 shows as 25; `rounded` leaves out the decimals.
void UpgradeWeaponGateController::ShowNumber(const char* sign, bool rounded) {
  if (!number) return;
  const float shown = value * UIModifier;
  number->SetText(sign + (rounded ? engine::FormatFixed(shown, 0) : engine::FormatFloat(shown)));
}

void UpgradeWeaponGateController::UseMaterials(const std::vector<engine::Ref<engine::Material>>& materials) {
  if (gateRenderer) gateRenderer->sharedMaterials = materials;
}

void UpgradeWeaponGateController::SetUp() {
  const char* name = nullptr;
  switch (gateType) {
    case GateType::Damage: name = "Damage"; break;
    case GateType::FireRate: name = "Fire Rate"; break;
    case GateType::Range: name = "Range"; break;
  }
  // A type outside the three leaves the label, number and materials as they are.
  if (!name) return;
  if (descrition) descrition->SetText(name);
  switch (operation) {
    case Operation::Sum: ShowNumber("+", false); break;
    case Operation::Subtract: ShowNumber("-", false); break;
    case Operation::Mult: ShowNumber("x", false); break;
    case Operation::Divide: ShowNumber("\xC3\xB7", false); break;
  }
  const bool good = operation == Operation::Sum || operation == Operation::Mult;
  UseMaterials(good ? positiveMaterials : negativeMaterials);
}

namespace {

// A divisor of 0 (a divide gate shot down to exactly 0) would make the
// statistic infinite or NaN for the rest of the run; such a pass leaves the
// multiplier as it is.
void DivideBy(float& multiplier, float v) {
  if (v != 0) multiplier /= v;
}

}  // namespace

// Sum and Subtract go to the addition, Mult and Divide to the multiplier, which WeaponsManager
// combines as (base + addition) * multiplier. With base damage 1, a +1 gate and an x2 gate give 4
// in either order.
void UpgradeWeaponGateController::ApplyEffect() {
  WeaponsManager* m = WeaponsManager::Instance();
  const float v = value;
  float* addition = nullptr;
  float* multiplier = nullptr;
  switch (gateType) {
    case GateType::Damage:
      addition = &m->WeaponGlobalDamage;
      multiplier = &m->WeaponGlobalDamageMultiplier;
      break;
    case GateType::FireRate:
      addition = &m->WeaponGlobalFireRate;
      multiplier = &m->WeaponGlobalFireRateMultiplier;
      break;
    case GateType::Range:
      addition = &m->WeaponGlobalRange;
      multiplier = &m->WeaponGlobalRangeMultiplier;
      break;
  }
  // Both pointers are set together, so checking one covers the other.
  if (addition) {
    switch (operation) {
      case Operation::Sum: *addition += v; SetTrigger("UP"); break;
      case Operation::Subtract: *addition -= v; SetTrigger("DOWN"); break;
      case Operation::Mult: *multiplier *= v; SetTrigger("UP"); break;
      case Operation::Divide: DivideBy(*multiplier, v); SetTrigger("DOWN"); break;
    }
  }
  GateController::ApplyEffect();
  // Invoked after the statistic is written, because WeaponAnimationController::UpdateValues
  // listens here and reads the new fire rate from the manager.
  m->OnValueChange.Invoke();
}

// The sign of the difference decides whether a bad gate turns good, while fabs keeps the stored
// value non-negative, since the operation carries the sign.
void UpgradeWeaponGateController::IncreaseValue(float v) {
  const float old = value;
  switch (operation) {
    case Operation::Sum:
      value = std::fabs(old + v);
      ShowNumber("+", true);
      break;
    case Operation::Subtract:
      value = std::fabs(v - old);
      // At subtract 0.3 a hit of 0.1 leaves subtract 0.2, and a hit of 0.5 gives add 0.2. A hit
      // that lands exactly on 0 already turns the gate into an add.
      if (v - old >= 0) {
        operation = Operation::Sum;
        UseMaterials(positiveMaterials);
        ShowNumber("+", true);
      } else {
        ShowNumber("-", true);
      }
      break;
    case Operation::Mult:
      engine::Log::Info("changed mult");
      value = std::fabs(old + v);
      ShowNumber("x", true);
      break;
    case Operation::Divide:
      engine::Log::Info("changed div");
      value = std::fabs(old - v);
      // Divide 3 hit by 1 becomes divide 2, and hit by 5 becomes multiply 2. Landing exactly on 0
      // keeps the divide, a case DivideBy passes over.
      if (old - v < 0) {
        operation = Operation::Mult;
        UseMaterials(positiveMaterials);
        ShowNumber("x", true);
      } else {
        ShowNumber("\xC3\xB7", false);
      }
      break;
    default:
      value = std::fabs(old);
      break;
  }
}

static engine::EnumRegistration<GateType> gateTypeNames("UpgradeWeaponGateController.GateType",
                                                        {{"Damage", GateType::Damage},
                                                         {"FireRate", GateType::FireRate},
                                                         {"Range", GateType::Range}});
static engine::EnumRegistration<Operation> operationNames("UpgradeWeaponGateController.Operation",
                                                          {{"Sum", Operation::Sum},
                                                           {"Subtract", Operation::Subtract},
                                                           {"Mult", Operation::Mult},
                                                           {"Divide", Operation::Divide}});

static engine::TypeRegistration<UpgradeWeaponGateController> registration("UpgradeWeaponGateController", [](auto& t) {
  t.template Base<GateController>();
  t.Field("gateType", &UpgradeWeaponGateController::gateType);
  t.Field("operation", &UpgradeWeaponGateController::operation);
  t.Field("number", &UpgradeWeaponGateController::number);
  t.Field("descrition", &UpgradeWeaponGateController::descrition);
  t.Field("UIModifier", &UpgradeWeaponGateController::UIModifier);
  t.Field("negativeMaterials", &UpgradeWeaponGateController::negativeMaterials);
  t.Field("positiveMaterials", &UpgradeWeaponGateController::positiveMaterials);
  t.Field("gateRenderer", &UpgradeWeaponGateController::gateRenderer);
  t.Method("SetUp", &UpgradeWeaponGateController::SetUp);
});
