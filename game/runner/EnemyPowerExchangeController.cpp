/*
 * Settles a fight between an enemy and whoever touches it, by comparing their power. An
 * interaction stores the other side's power and starts the attack; the exchange follows when the
 * animation reports its end, or at once with instaKill. The start of the end game switches the
 * object off.
 */
#include "game/runner/EnemyPowerExchangeController.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "game/arcade/InteractionActor.h"
#include "game/characters/AICharacterAnimationController.h"
#include "game/core/GameManager.h"
#include "game/runner/PowerController.h"
#include "game/runner/RunnerEnemyController.h"

void EnemyPowerExchangeController::Start() {
  TimerInteractionController::Start();
  enemyPower = GetComponent<PowerController>();
  enemy = GetComponent<RunnerEnemyController>();
  if (enemy && enemy->Animation()) {
    // Remembers where the handler was added, so OnDestroy removes it from that same object.
    listenedAnimation_ = enemy->Animation();
    listenedAnimation_->OnAttackDone.Add(this, &EnemyPowerExchangeController::Animation_OnAttackDone);
  }
  if (GameManager* game = GameManager::Instance()) {
    listenedGame_ = game;
    game->OnEndGameStart.AddListener(this, &EnemyPowerExchangeController::OnEndGameStart);
  }
}

void EnemyPowerExchangeController::OnDestroy() {
  if (listenedAnimation_)
    listenedAnimation_->OnAttackDone.Remove(this, &EnemyPowerExchangeController::Animation_OnAttackDone);
  if (listenedGame_) listenedGame_->OnEndGameStart.RemoveListener(this, &EnemyPowerExchangeController::OnEndGameStart);
}

void EnemyPowerExchangeController::OnEndGameStart() { sceneObject().SetActive(false); }

void EnemyPowerExchangeController::OnInteractionBegin() {
  TimerInteractionController::OnInteractionBegin();
  if (!enemy || !enemy->IsAlive()) return;
  InteractionActor* actor = currentActor();
  // Replaced on each interaction, with null when there is no actor or power component, so a
  // finished attack cannot hit an earlier opponent.
  otherPower = actor ? actor->GetComponentInParent<PowerController>() : nullptr;
  if (instaKill) ExchangePower();
  enemy->SetTrigger("Attack");
  // Makes EnemyAttackState hold the enemy still until the attack is done.
  enemy->isAttacking = true;
}

void EnemyPowerExchangeController::Animation_OnAttackDone(engine::Object*, const engine::EventArgs&) {
  // Both sides are checked again because their power may have changed while the animation played.
  if (enemyPower && enemyPower->isAlive && otherPower && otherPower->power > 0) ExchangePower();
  if (enemy) enemy->isAttacking = false;
}

void EnemyPowerExchangeController::ExchangePower() {
  if (!enemyPower || !otherPower) return;
  // Both values are read before any AddPower call, so the later steps use the amounts from before
  // the exchange.
  const float e = enemyPower->power;
  const float r = otherPower->power;
  if (instaKill) {
    otherPower->AddPower(-r);
    if (enemy) enemy->SetTrigger("Win");
  } else if (e <= r) {
    // A tie goes to the other side: with 30 against its 50, or against its 30, it gains 30 and the
    // enemy loses all of its 30.
    otherPower->AddPower(e);
    enemyPower->AddPower(-e);
  } else {
    // The stronger enemy costs the other side half the enemy's power: 50 against 30 takes 25. Only
    // if the other side survives that does the enemy lose its own 50.
    otherPower->AddPower(-0.5f * e);
    if (otherPower->isAlive) enemyPower->AddPower(-e);
  }
}

static engine::TypeRegistration<EnemyPowerExchangeController> registration(
    "EnemyPowerExchangeController", [](auto& t) {
      t.template Base<TimerInteractionController>();
      t.Field("instaKill", &EnemyPowerExchangeController::instaKill);
      t.Method("ExchangePower", &EnemyPowerExchangeController::ExchangePower);
    });
