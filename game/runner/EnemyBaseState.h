#pragma once
// Base of the runner enemies' states: the enemy on the state's object and
// the runner it goes for (none without a game manager).
#include "engine/scene/Ref.h"
#include "game/characters/AICharacterBaseState.h"

class RunnerEnemyController;
class RunnerPlayerController;

class EnemyBaseState : public AICharacterBaseState {
 public:
  void Awake() override;

 protected:
  // The runner as known on creation, looked up again while there was none
  // (a level whose runner is spawned after its enemies).
  RunnerPlayerController* Runner();

  engine::Ref<RunnerEnemyController> enemy;
  engine::Ref<RunnerPlayerController> runnerPlayer;
  engine::Ref<RunnerPlayerController> player;
};
