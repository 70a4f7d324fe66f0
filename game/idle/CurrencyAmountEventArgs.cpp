/*
 * Registers the spend-or-gain event record for reflection: first the names of its direction enum,
 * then the amount and type fields, the latter being of that enum.
 */
#include "game/idle/CurrencyAmountEventArgs.h"

#include "engine/data/Reflect.h"

namespace IdleFramework {

static engine::EnumRegistration<CurrencyAmountEventArgs::EventType> eventTypeRegistration(
    "CurrencyAmountEventArgs.EventType",
    {{"Spend", CurrencyAmountEventArgs::EventType::Spend}, {"Gain", CurrencyAmountEventArgs::EventType::Gain}});

static engine::TypeRegistration<CurrencyAmountEventArgs> registration("CurrencyAmountEventArgs", [](auto& t) {
  t.Field("amount", &CurrencyAmountEventArgs::amount);
  t.Field("type", &CurrencyAmountEventArgs::type);
});

}  // namespace IdleFramework
