#pragma once
// The payment rule shared by cost points, unlockables and tile pads, and the
// way they keep what is owed in a saved record.
//
// Every owed currency is offered the whole portion and gives the smallest of
// what is owed, the portion and its balance. A take is never negative nor
// non-finite: a NaN or negative portion, or a balance below zero, gives 0.
#include <functional>
#include <string>
#include <vector>

#include "game/idle/CurrencyAmount.h"

namespace EntitySaveSystem {
class SavedEntityData;
}

class CostPayment {
 public:
  using Amounts = std::vector<IdleFramework::CurrencyAmount>;

  static float Total(const Amounts& owed);
  // Nothing owed counts as payable (the next attempt completes at once);
  // otherwise some owed currency must have a positive balance.
  static bool CanPayAny(const Amounts& owed);

  // Takes up to `portion` of `owed` from its currency and draws `owed` down
  // by the take. False, changing nothing, when the currency has no
  // controller or refuses the take.
  static bool Take(IdleFramework::CurrencyAmount& owed, float portion, float& taken);
  // Offers every entry of `owed` the whole portion; `onSpend` hears each
  // take (a copy of the entry holding the take). True when any take went
  // through, a take of 0 included.
  static bool Pay(Amounts& owed, float portion, const std::function<void(const IdleFramework::CurrencyAmount&)>& onSpend);

  static Amounts Copies(const Amounts& amounts);
  // Same currencies in the same order, with the same values.
  static bool SamePrice(const Amounts& a, const Amounts& b);

  // prefix + "_cost_" + the currency's id + what ("_value", "_price").
  static std::string Key(const std::string& prefix, const IdleFramework::CurrencyAmount& c, const char* what);
  // The owed amounts under "..._value" and the price they are owed against
  // under "..._price", so a load can tell a part payment of today's price
  // from one of a price that has changed since.
  static void Save(EntitySaveSystem::SavedEntityData& record, const std::string& prefix, const Amounts& owed,
                   const Amounts& pricedAt);
  static void Load(EntitySaveSystem::SavedEntityData& record, const std::string& prefix, Amounts& owed,
                   Amounts& pricedAt);
};
