#include "game/arcade/RunnerCoinsCurrency.h"

#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/CoinManager.h"

void RunnerCoinsCurrency::Awake() {
  if (!currency) currency = GetComponent<IdleFramework::CurrencyController>();
}

void RunnerCoinsCurrency::Start() {
  started_ = true;
  if (!currency) return;
  // The store is the purse: the balance saved with the arcade may be older
  // than what the runner has won or spent since.
  const float stored = engine::PreferenceStore::Current().GetFloat(CoinManager::kCoinsKey, 0);
  if (std::isfinite(stored) && stored >= 0) currency->SetAmount(stored);
}

void RunnerCoinsCurrency::OnEnable() {
  if (!currency) return;
  subscribed_ = currency;
  subscribed_->OnInvalidate.Add(this, &RunnerCoinsCurrency::OnCurrencyInvalidate);
}

void RunnerCoinsCurrency::OnDisable() {
  if (subscribed_) subscribed_->OnInvalidate.Remove(this, &RunnerCoinsCurrency::OnCurrencyInvalidate);
  subscribed_ = nullptr;
}

void RunnerCoinsCurrency::OnCurrencyInvalidate(engine::Object*, const engine::EventArgs&) {
  // Loads before the first frame carry the arcade's own old balance; only
  // changes after the purse was taken over are the player's.
  if (!started_ || !currency) return;
  const float amount = currency->Amount();
  if (!std::isfinite(amount)) return;
  engine::PreferenceStore& prefs = engine::PreferenceStore::Current();
  if (prefs.GetFloat(CoinManager::kCoinsKey, 0) != amount) prefs.SetFloat(CoinManager::kCoinsKey, amount);
}

static engine::TypeRegistration<RunnerCoinsCurrency> registration("RunnerCoinsCurrency", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("currency", &RunnerCoinsCurrency::currency);
});
