#pragma once
// A gate that changes one weapon statistic by adding, subtracting,
// multiplying or dividing. Shooting it raises its value; a bad gate
// (subtract, divide) shot far enough turns into a good one (add, multiply).
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/runner/GateController.h"

namespace engine {
class Material;
class MeshRenderer;
class Text;
}  // namespace engine

class UpgradeWeaponGateController : public GateController {
 public:
  enum class GateType { Damage = 0, FireRate = 1, Range = 2 };
  enum class Operation { Sum = 0, Subtract = 1, Mult = 2, Divide = 3 };

  GateType gateType = GateType::Damage;
  Operation operation = Operation::Sum;
  engine::Ref<engine::Text> number;
  engine::Ref<engine::Text> descrition;
  // From value to the shown number.
  float UIModifier = 100;
  std::vector<engine::Ref<engine::Material>> negativeMaterials;
  std::vector<engine::Ref<engine::Material>> positiveMaterials;
  engine::Ref<engine::MeshRenderer> gateRenderer;

  void Start() override;
  void ApplyEffect() override;
  void IncreaseValue(float v) override;

  void SetUp();

 private:
  void ShowNumber(const char* sign, bool rounded);
  void UseMaterials(const std::vector<engine::Ref<engine::Material>>& materials);
};
