#pragma once
// The end game of a level. The level wires the end of its road to
// StartEndGame (the game manager's end-game start); when the end game starts
// this hides the runner, shows the arena (its camera and enemy fighters),
// brings out the player's fighter in the runner's place and fades the view
// in on the end-game camera. The end game is won once every enemy fighter
// is dead: the player's fighter cheers, the game manager's end-game won
// event is raised once, and the
// success screen and the coins follow as at the end of the road. It is lost
// by the player character's death (its die state raises the lost event).
// The fighter can carry the run's strength: its health is then the power the
// runner reached the end of the road with, so a weak run makes a weak fight.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}
class DamageableController;
class GameManager;
class PlayerController;

class EndGameController : public engine::Behaviour {
 public:
  engine::Ref<PlayerController> player;
  // The enemy fighters: every health below this object that is not of the
  // player's side, when the list is empty.
  std::vector<engine::Ref<DamageableController>> enemies;
  // Shown when the end game starts (the arena, its camera and its enemies).
  std::vector<engine::Ref<engine::Transform>> showOnStart;
  // Hidden when the end game starts; the game manager's runner is always hidden.
  std::vector<engine::Ref<engine::Transform>> hideOnStart;
  float fadeDuration = 0.5f;
  // When set, the player's fighter starts with the runner's power (rounded,
  // at least 1) as its health; a runner without power leaves it as it is.
  bool healthFromRunnerPower = false;

  bool started() const { return started_; }
  bool won() const { return won_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  // For the level's wiring: starts the game manager's end game.
  void StartEndGame();
  // What the end game's start does here (heard from the game manager).
  void Begin();

 private:
  void TakeRunnerPower();

  engine::Ref<GameManager> game_;
  bool started_ = false;
  bool won_ = false;
};
