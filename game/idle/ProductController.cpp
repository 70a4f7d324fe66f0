/*
 * Derives a product's price from its own base price or another product's, then runs it through the
 * price modifiers. Awake subscribes to the base product and the modifiers; an invalidation from
 * one of them leads to Validate, which recomputes both derived prices and invalidates this product
 * in turn, so a change travels down a chain of products. The listened_ list records the
 * subscriptions until OnDestroy removes them.
 */
#include "game/idle/ProductController.h"

#include <algorithm>

#include "engine/data/Reflect.h"
#include "game/idle/CurrencyController.h"
#include "game/idle/IdleManager.h"
#include "game/idle/ModifierController.h"

namespace IdleFramework {

CurrencyController* ProductController::Currency() const {
  if (currency) return currency.get();
  IdleManager* manager = IdleManager::Instance();
  return manager ? manager->MainCurrency() : nullptr;
}

void ProductController::Listen(IdleEntityController* source) {
  if (!source) return;
  source->OnInvalidate.Add(this, &ProductController::OnInputInvalidate);
  listened_.emplace_back(source);
}

void ProductController::StopListening(IdleEntityController* source) {
  if (!source) return;
  source->OnInvalidate.Remove(this, &ProductController::OnInputInvalidate);
  // Drops one entry per call, so a source recorded twice, say as two list entries, keeps its other
  // record.
  auto it = std::find_if(listened_.begin(), listened_.end(), [&](const auto& r) { return r.get() == source; });
  if (it != listened_.end()) listened_.erase(it);
}

void ProductController::AddPriceModifier(ModifierController* modifier) {
  priceModifiers.emplace_back(modifier);
  Listen(modifier);
}

void ProductController::RemovePriceModifier(ModifierController* modifier) {
  // Removes the first match only; a modifier that is not in the list leaves the subscriptions
  // untouched.
  auto it = std::find_if(priceModifiers.begin(), priceModifiers.end(), [&](const auto& r) { return r.get() == modifier; });
  if (it == priceModifiers.end()) return;
  priceModifiers.erase(it);
  StopListening(modifier);
}

void ProductController::ClearPriceModifiers() {
  // StopListening edits listened_, not priceModifiers, so this loop's iterators stay valid.
  for (const auto& m : priceModifiers) StopListening(m.get());
  priceModifiers.clear();
}

void ProductController::Awake() {
  Listen(baseProduct.get());
  for (const auto& m : priceModifiers) Listen(m.get());
}

void ProductController::OnDestroy() {
  // Walks the recorded sources rather than baseProduct and priceModifiers, as those public fields
  // may have changed since the subscription.
  for (const auto& source : listened_)
    if (source) source->OnInvalidate.Remove(this, &ProductController::OnInputInvalidate);
  listened_.clear();
}

void ProductController::OnInputInvalidate(engine::Object*, const engine::EventArgs&) { Validate(); }

void ProductController::Validate() {
  float price = basePrice;
  if (ProductController* base = baseProduct.get()) {
    if (baseProductPriceMethod == BaseProductMethod::CurrentPrice) price = base->currentPrice;
    else if (baseProductPriceMethod == BaseProductMethod::BasePrice) price = base->basePrice;
    // The increase is a plain factor under Percent: an inherited price of 200 with 1.5 becomes
    // 300. Under Value, 50 makes it 250.
    if (baseProductIncreaseMethod == IncreaseMethod::Percent) price *= baseProductIncrease;
    else if (baseProductIncreaseMethod == IncreaseMethod::Value) price += baseProductIncrease;
  }
  // Taken before the modifiers, so CurrentBasePrice shows the inherited price with its increase
  // but without their effect.
  currentBasePrice = price;
  // List order matters: from 100, adding 10 and then doubling gives 220, while doubling first
  // gives 210.
  for (const auto& m : priceModifiers)
    if (m) price = m->Apply(price);
  currentPrice = price;
  Invalidate();
}

static engine::TypeRegistration<ProductController> registration("ProductController", [](auto& t) {
  t.template Base<IdleEntityController>();
  t.Field("currency", &ProductController::currency);
  t.Field("baseProduct", &ProductController::baseProduct);
  t.Field("baseProductPriceMethod", &ProductController::baseProductPriceMethod);
  t.Field("baseProductIncreaseMethod", &ProductController::baseProductIncreaseMethod);
  t.Field("baseProductIncrease", &ProductController::baseProductIncrease);
  t.Field("basePrice", &ProductController::basePrice);
  t.Field("priceModifiers", &ProductController::priceModifiers);
  t.Field("xp", &ProductController::xp);
});

}  // namespace IdleFramework
