// An enemy fighter's choice of state: it stands until the end game runs and
// someone is in sight, then fights, and falls once its health is gone.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Spawner.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/combat/DamageableController.h"
#include "game/combat/EnemyFighterAttackState.h"
#include "game/combat/EnemyFighterController.h"
#include "game/combat/EnemyFighterDieState.h"
#include "game/combat/EnemyFighterIdleState.h"
#include "game/core/GameManager.h"
#include "tests/support/TestWorld.h"

namespace {

// Checks which state an enemy fighter's state machine settles in for a given mix of end game,
// visible player and lost health. Each row spawns the enemy from its template, adds a player if
// asked, sets the end-game flag, steps, kills the enemy if asked and steps again. The current
// state is then compared with the state object that the enemy itself holds.
enum class Expected { Idle, Attack, Die };

struct ChoiceCase {
  const char* name;
  bool endGame;
  bool playerInSight;
  bool killed;
  Expected state;
};

class EnemyFighterChoice : public ::testing::TestWithParam<ChoiceCase> {
 protected:
  testing_support::TestWorld tw;
};

TEST_P(EnemyFighterChoice, FollowsTheEndGameTheTargetAndTheHealth) {
  const ChoiceCase& c = GetParam();
  engine::ProjectSettings::LoadAndNameLayers();
  auto* game = engine::SceneObject::Create("Game")->AddComponent<GameManager>();
  auto& db = engine::AssetDatabase::Get();
  auto* enemy = engine::Spawn(*db.LoadTemplate("templates/endgame/MeleeEnemy.json"))->GetComponent<EnemyFighterController>();
  // Without this spawn nobody is there to be seen. The player stands 8 units from the origin along
  // z, within the enemy's sight.
  if (c.playerInSight) engine::Spawn(*db.LoadTemplate("templates/endgame/PlayerFighter.json"))->transform().SetPosition({0, 0, 8});
  game->SetEndGameStarted(c.endGame);
  // Lets the enemy notice the player and choose a state first, so a kill has to take it out of a
  // state it already runs.
  tw.Step(3);
  if (c.killed) enemy->damageable()->Kill();
  tw.Step(2);
  State* current = enemy->stateMachine()->CurrentState();
  // There is no default branch, so a new Expected value needs its own case or its rows would check
  // nothing.
  switch (c.state) {
    case Expected::Idle: EXPECT_EQ(current, enemy->GetState<EnemyFighterIdleState>()); break;
    case Expected::Attack: EXPECT_EQ(current, enemy->GetState<EnemyFighterAttackState>()); break;
    case Expected::Die: EXPECT_EQ(current, enemy->GetState<EnemyFighterDieState>()); break;
  }
}

// Attack needs both the end game and a target, and either one alone leaves the enemy idle. Death
// needs neither: the last row has no end game and no player and still ends in Die.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyFighterChoice,
                         ::testing::Values(ChoiceCase{"BeforeTheEndGameEvenWithThePlayerInSight", false, true, false,
                                                      Expected::Idle},
                                           ChoiceCase{"EndGameWithNoOneInSight", true, false, false, Expected::Idle},
                                           ChoiceCase{"EndGameWithThePlayerInSight", true, true, false, Expected::Attack},
                                           ChoiceCase{"HealthGoneEvenBeforeTheEndGame", false, false, true, Expected::Die}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
