#pragma once
// The price of a product: a base price, optionally taken from another
// product, passed through the price modifiers in list order.
#include <vector>

#include "engine/scene/Ref.h"
#include "game/idle/BaseProductMethod.h"
#include "game/idle/IdleEntityController.h"
#include "game/idle/IncreaseMethod.h"

namespace IdleFramework {

class CurrencyController;
class ModifierController;

class ProductController : public IdleEntityController {
 public:
  // None means the main currency.
  engine::Ref<CurrencyController> currency;
  engine::Ref<ProductController> baseProduct;
  BaseProductMethod baseProductPriceMethod = BaseProductMethod::BasePrice;
  IncreaseMethod baseProductIncreaseMethod = IncreaseMethod::Value;
  float baseProductIncrease = 0;
  float basePrice = 0;
  std::vector<engine::Ref<ModifierController>> priceModifiers;
  float xp = 0;

  // Derived.
  float currentBasePrice = 0;
  float currentPrice = 0;

  std::string EntityType() const override { return "Product"; }

  CurrencyController* Currency() const;
  float BasePrice() const { return basePrice; }
  float CurrentBasePrice() const { return currentBasePrice; }
  float CurrentPrice() const { return currentPrice; }
  float CurrentXp() const { return xp; }

  // The price follows at the modifier's next invalidation, not at once.
  void AddPriceModifier(ModifierController* modifier);
  void RemovePriceModifier(ModifierController* modifier);
  void ClearPriceModifiers();

  void Awake() override;
  void OnDestroy() override;
  void Validate() override;

 private:
  void OnInputInvalidate(engine::Object* sender, const engine::EventArgs& args);
  void Listen(IdleEntityController* source);
  void StopListening(IdleEntityController* source);
  // What this product subscribed to, so that it can leave on destruction.
  std::vector<engine::Ref<IdleEntityController>> listened_;
};

}  // namespace IdleFramework
