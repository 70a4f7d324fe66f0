#include "game/characters/FormationMemberController.h"

#include "engine/data/Reflect.h"
#include "game/characters/FormationCharacterFormationState.h"

void FormationMemberController::Start() {
  AICharacterController::Start();
  // Replaces the idle request of the base before the machine acts on it.
  ChangeState<FormationCharacterFormationState>();
}

static engine::TypeRegistration<FormationMemberController> registration(
    "FormationMemberController", [](auto& t) { t.template Base<AICharacterController>(); });
