/*
 * Registers the component's resource type and stack fields with reflection; there is no behaviour
 * here.
 */
#include "game/arcade/CollectorController.h"

#include "engine/data/Reflect.h"

static engine::TypeRegistration<CollectorController> registration("CollectorController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("resourceType", &CollectorController::resourceType);
  t.Field("stack", &CollectorController::stack);
});
