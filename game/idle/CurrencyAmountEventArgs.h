#pragma once
// What a spend (or gain) event passes on: the amount and which way it went.
#include <utility>

#include "game/idle/CurrencyAmount.h"

namespace IdleFramework {

class CurrencyAmountEventArgs {
 public:
  enum class EventType { Spend = 0, Gain = 1 };

  CurrencyAmount amount;
  EventType type = EventType::Spend;

  CurrencyAmountEventArgs() = default;
  CurrencyAmountEventArgs(CurrencyAmount amount, EventType type) : amount(std::move(amount)), type(type) {}
};

}  // namespace IdleFramework
