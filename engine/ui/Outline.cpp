/*
 * Registers the outline's colour and distance by name with the reflection system, on top of
 * Behaviour.
 */
#include "engine/ui/Outline.h"

#include "engine/data/Reflect.h"

namespace engine {

static TypeRegistration<Outline> registration("Outline", [](auto& t) {
  t.template Base<Behaviour>();
  t.Field("effectColor", &Outline::effectColor);
  t.Field("effectDistance", &Outline::effectDistance);
});

}  // namespace engine
