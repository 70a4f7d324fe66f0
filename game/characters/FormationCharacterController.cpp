/*
 * Stores the place, facing and formation given to a member, and registers its two transforms as
 * data fields; the member is not moved from here.
 */
#include "game/characters/FormationCharacterController.h"

#include "engine/data/Reflect.h"
#include "engine/scene/Transform.h"
#include "game/characters/FormationController.h"

void FormationCharacterController::SetFormation(FormationController* f) { formation_ = f; }

static engine::TypeRegistration<FormationCharacterController> registration("FormationCharacterController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("positionTransform", &FormationCharacterController::positionTransform);
  t.Field("rotationTransform", &FormationCharacterController::rotationTransform);
});
