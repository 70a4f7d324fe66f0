/*
 * Registers the actor component and its two data fields, canInteract and actorType, for
 * reflection.
 */
#include "game/arcade/InteractionActor.h"

#include "engine/data/Reflect.h"

static engine::TypeRegistration<InteractionActor> registration("InteractionActor", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("canInteract", &InteractionActor::canInteract);
  t.Field("actorType", &InteractionActor::actorType);
});
