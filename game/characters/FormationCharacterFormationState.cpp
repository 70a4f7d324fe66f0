/*
 * Walks a member to its formation place and turns it once it is there. Place and direction are
 * read anew at every update, so a member follows a formation that moves, and one already standing
 * sets off again when its place shifts.
 */
#include "game/characters/FormationCharacterFormationState.h"

#include "engine/data/Reflect.h"
#include "game/characters/AICharacterController.h"
#include "game/characters/FormationCharacterController.h"

namespace {
// Nearer than this to its place a member stands rather than shuffles.
constexpr float kInPlace = 1;
}  // namespace

void FormationCharacterFormationState::Awake() {
  AICharacterBaseState::Awake();
  formation = GetComponent<FormationCharacterController>();
}

void FormationCharacterFormationState::UpdateState() {
  AICharacterBaseState::UpdateState();
  if (!character || !formation) return;
  destination = formation->targetPosition();
  direction = formation->targetDirection();
  if (character->HasReached(destination, kInPlace)) {
    character->Stop();
    character->LookAt(direction);
  } else {
    character->SetDestination(destination);
    // LookAt also takes a direction, so the cast is needed to pick the Transform overload.
    character->LookAt(static_cast<engine::Transform*>(nullptr));
  }
}

void FormationCharacterFormationState::ExitState() {
  AICharacterBaseState::ExitState();
  if (!character) return;
  // Stops the walk, so the next state does not begin with the character still heading for its
  // formation place.
  character->Stop();
  character->LookAt(static_cast<engine::Transform*>(nullptr));
}

static engine::TypeRegistration<FormationCharacterFormationState> registration(
    "FormationCharacterFormationState", [](auto& t) { t.template Base<AICharacterBaseState>(); });
