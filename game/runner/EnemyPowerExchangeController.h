#pragma once
// The fight between an enemy and the runner that touched it, settled at the
// end of the enemy's attack (or at once for an insta-kill enemy): a weaker
// or equal enemy is absorbed, a stronger one costs the runner half its power.
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "game/arcade/TimerInteractionController.h"

namespace engine {
class Object;
}
class AICharacterAnimationController;
class GameManager;
class PowerController;
class RunnerEnemyController;

class EnemyPowerExchangeController : public TimerInteractionController {
 public:
  engine::Ref<RunnerEnemyController> enemy;
  engine::Ref<PowerController> enemyPower;
  engine::Ref<PowerController> otherPower;
  bool instaKill = false;

  void Start() override;
  void OnDestroy() override;
  void OnInteractionBegin() override;

  // Without both powers there is nothing to compare and nothing happens.
  void ExchangePower();
  void Animation_OnAttackDone(engine::Object* sender, const engine::EventArgs& e);

 private:
  void OnEndGameStart();
  engine::Ref<AICharacterAnimationController> listenedAnimation_;
  engine::Ref<GameManager> listenedGame_;
};
