/*
 * Runs a road enemy as a state machine: Start enters the idle state, and NextState picks dead,
 * idle or attack from the enemy's power and its distance to the runner. Beside the states, each
 * power update spawns a hit effect and a lost game sets off the cheer. Both arrive through
 * listeners that Start adds and OnDestroy removes, so a listener added to one needs its
 * counterpart in the other.
 */
#include "game/runner/RunnerEnemyController.h"

#include "engine/anim/Animator.h"
#include "engine/data/Reflect.h"
#include "engine/data/Spawner.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/runner/EnemyAttackState.h"
#include "game/runner/EnemyDeadState.h"
#include "game/runner/EnemyIdleState.h"
#include "game/runner/PowerController.h"
#include "game/runner/RunnerPlayerController.h"

GameManager* RunnerEnemyController::game() const { return GameManager::Instance(); }

bool RunnerEnemyController::IsAlive() const {
  // Without a power controller the base check alone decides.
  return AICharacterController::IsAlive() && (!powerController || powerController->power > 0);
}

void RunnerEnemyController::Awake() {
  AICharacterController::Awake();
  // Searched below character, so if animation stays empty, SetTrigger and ResetTrigger quietly do
  // nothing.
  if (character) animation = character->GetComponentInChildren<AICharacterAnimationController>();
}

void RunnerEnemyController::Start() {
  AICharacterController::Start();
  if (GameManager* g = game()) {
    g->OnGameLost.AddListener(this, &RunnerEnemyController::OnGameLost);
    // Keeps the instance subscribed to, so OnDestroy unsubscribes from that same one instead of
    // asking Instance() again.
    listenedGame_ = g;
  }
  ChangeState<EnemyIdleState>();
  if (powerController) powerController->OnPowerUpdate.Add(this, &RunnerEnemyController::PlayHitFX);
}

void RunnerEnemyController::OnDestroy() {
  if (listenedGame_) listenedGame_->OnGameLost.RemoveListener(this, &RunnerEnemyController::OnGameLost);
  if (powerController) powerController->OnPowerUpdate.Remove(this, &RunnerEnemyController::PlayHitFX);
}

void RunnerEnemyController::OnGameLost() {
  if (IsAlive()) SetTrigger("Win");
}

void RunnerEnemyController::NextState() {
  // Tested before the target, so a dead enemy cannot go back to idle or attack through this
  // method.
  if (!IsAlive()) {
    ChangeState<EnemyDeadState>();
    return;
  }
  GameManager* g = game();
  RunnerPlayerController* runner = g ? g->Player.get() : nullptr;
  engine::Transform* target = runner ? runner->Character() : nullptr;
  // Nobody to go for: the enemy waits where it stands.
  if (!target) {
    ChangeState<EnemyIdleState>();
    return;
  }
  const float d = engine::Vector3::Distance(transform().position(), target->position());
  // The limit itself counts as within reach: with detectionDistance 5, a distance of 5 attacks and
  // 5.1 idles.
  if (d > detectionDistance) ChangeState<EnemyIdleState>();
  else ChangeState<EnemyAttackState>();
}

void RunnerEnemyController::PlayHitFX() {
  if (!hitFx || (powerController && !powerController->isAlive)) return;
  // The copy becomes a child of the enemy and so moves with it. Activating the copy lets hitFx
  // itself stay inactive as a template.
  engine::SceneObject* copy =
      engine::Spawn(hitFx->sceneObject(), transform().position(), transform().rotation(), &transform());
  copy->SetActive(true);
  engine::Destroy(copy, 3);
}

void RunnerEnemyController::SetTrigger(const char* name) {
  if (engine::Animator* a = animation ? animation->Animator() : nullptr) a->SetTrigger(name);
}

void RunnerEnemyController::ResetTrigger(const char* name) {
  if (engine::Animator* a = animation ? animation->Animator() : nullptr) a->ResetTrigger(name);
}

static engine::TypeRegistration<RunnerEnemyController> registration("RunnerEnemyController", [](auto& t) {
  t.template Base<AICharacterController>();
  t.Field("powerController", &RunnerEnemyController::powerController);
  t.Field("isAttacking", &RunnerEnemyController::isAttacking);
  t.Field("detectionDistance", &RunnerEnemyController::detectionDistance);
  t.Field("targetAim", &RunnerEnemyController::targetAim);
  t.Field("hitFx", &RunnerEnemyController::hitFx);
  t.Field("ragdoll", &RunnerEnemyController::ragdoll);
  t.Field("ragdollLifetime", &RunnerEnemyController::ragdollLifetime);
  t.Method("PlayHitFX", &RunnerEnemyController::PlayHitFX);
});
