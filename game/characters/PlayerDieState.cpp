/*
 * Plays out the whole death on entry: input off, "Dead" triggered, one of two ragdoll paths taken,
 * motion stopped, and the loss announced last, when the figure has already been swapped. Without a
 * player none of this happens, the loss included.
 */
#include "game/characters/PlayerDieState.h"

#include "engine/anim/Animator.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/characters/PlayerController.h"
#include "game/characters/RagdollActivator.h"
#include "game/core/GameManager.h"

void PlayerDieState::EnterState() {
  PlayerBaseState::EnterState();
  if (!player) return;
  player->DisableInput();
  if (AICharacterAnimationController* animation = player->Animation())
    if (engine::Animator* animator = animation->Animator()) animator->SetTrigger("Dead");
  // A figure with a ragdoll copy falls as that copy, in the pose it died in;
  // a plain ragdoll object is shown and pushed up.
  if (auto* activator = player->GetComponent<RagdollActivator>()) {
    // With the activator's initial values, direction (0, 1, 0) and force 15 give an impulse of 15
    // * 10 = 150 upward.
    activator->ActivateRagdoll();
  } else if (engine::Transform* ragdoll = player->Ragdoll()) {
    if (player->character) player->character->sceneObject().SetActive(false);
    ragdoll->sceneObject().SetActive(true);
    if (auto* body = ragdoll->GetComponent<engine::Rigidbody>()) {
      // Old motion is cleared so that the impulse alone sets the throw: 200 on a body of mass 10
      // adds a speed of 20.
      body->SetVelocity(engine::Vector3::zero());
      body->AddForce({0, 200, 0}, engine::ForceMode::Impulse);
    }
  }
  player->Stop();
  // The cast selects the overload that takes a target, not the one that takes a direction.
  player->LookAt(static_cast<engine::Transform*>(nullptr));
  if (GameManager* game = GameManager::Instance()) game->OnEndGameLost.Invoke();
}

static engine::TypeRegistration<PlayerDieState> registration("PlayerDieState", [](auto& t) {
  t.template Base<PlayerBaseState>();
});
