/*
 * Forwards an animator state's start and end to the FighterAnimationController on the animator's
 * own object, as AttackBegin and AttackDone. Without that component both do nothing.
 */
#include "game/combat/AttackAnimationBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "game/characters/FighterAnimationController.h"

void AttackAnimationBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  if (auto* fighter = animator.GetComponent<FighterAnimationController>()) fighter->AttackBegin();
}

void AttackAnimationBehaviour::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  // Leaving by whatever transition counts, so an attack animation cut short still reports its end.
  if (auto* fighter = animator.GetComponent<FighterAnimationController>()) fighter->AttackDone();
}

static engine::TypeRegistration<AttackAnimationBehaviour> registration("AttackAnimationBehaviour", [](auto& t) {
  t.template Base<engine::StateMachineBehaviour>();
});
