#pragma once
// Keeps a coin balance in the preference store (the store, not the field, is
// the source of truth) and shows it in abbreviated form.
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/SingletonBehaviour.h"

namespace engine {
class Text;
}

class CoinManager : public SingletonBehaviour<CoinManager> {
 public:
  static constexpr const char* kCoinsKey = "coins";

  float coins = 0;
  std::vector<engine::Ref<engine::Text>> coinsText;

  void Start() override;
  void FixedUpdate() override;

  void AddCoins(float add);
  void ShowCoins();
  // "1,235", "12.3K", "1.23M", "15B": the number cut (not rounded) at the
  // last digit shown from 10,000 up.
  static std::string DisplayCoins(float number);
  // As DisplayCoins, one decimal fewer for billions and trillions.
  static std::string DisplayPrice(float number);
};
