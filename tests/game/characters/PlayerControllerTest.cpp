// The end game's player character: idle before the end game, aiming and
// shooting at its fighter's target during it, and falling as a ragdoll
// that loses the end game once.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Spawner.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/characters/PlayerAttackState.h"
#include "game/characters/PlayerController.h"
#include "game/characters/PlayerDieState.h"
#include "game/characters/PlayerIdleState.h"
#include "game/characters/RagdollActivator.h"
#include "game/combat/DamageableController.h"
#include "game/combat/FighterController.h"
#include "game/core/GameManager.h"
#include "game/runner/RunnerPlayerController.h"
#include "tests/support/TestWorld.h"

namespace {

class Player : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  GameManager* game = nullptr;
  PlayerController* player = nullptr;
  DamageableController* enemy = nullptr;
  // Counts how often the end game was reported lost, so tests can tell one report from repeated
  // ones.
  int lost = 0;

  // The listener is added before any character exists, so no loss can be missed. The last frames
  // let the fighters start and find each other before a test begins.
  void SetUp() override {
    engine::ProjectSettings::LoadAndNameLayers();
    game = engine::SceneObject::Create("Game")->AddComponent<GameManager>();
    game->OnEndGameLost.AddListener([this] { ++lost; });
    auto* db = &engine::AssetDatabase::Get();
    player = engine::Spawn(*db->LoadTemplate("templates/endgame/PlayerFighter.json"))->GetComponent<PlayerController>();
    auto* e = engine::Spawn(*db->LoadTemplate("templates/endgame/RangedEnemy.json"));
    // Off to the side, so that aiming means turning.
    e->transform().SetPosition({6, 0, 0});
    enemy = e->GetComponent<DamageableController>();
    tw.Step(3);
  }
  // Tests compare this pointer with the player's own state object, so it must be that very
  // instance and not just one of the same type.
  State* Current() const { return player->stateMachine()->CurrentState(); }
  bool Shooting() const { return player->Animation()->Animator()->GetBool("Shoot"); }
};

TEST_F(Player, StaysIdleBeforeTheEndGameEvenWithAnEnemyInSight) {
  tw.StepSeconds(1);
  // This is fatal because idling proves nothing unless there is a target the player could have
  // shot at.
  ASSERT_EQ(player->fighter()->CurrentVisibleTarget(), enemy);
  EXPECT_EQ(Current(), player->GetState<PlayerIdleState>());
  EXPECT_FALSE(Shooting());
  EXPECT_EQ(enemy->CurrentHealth(), enemy->Health());
}

TEST_F(Player, DuringTheEndGameTurnsTowardItsTargetAndShootsIt) {
  game->SetEndGameStarted(true);
  // The health is set and then refilled, so any gap between current and full health at the end
  // comes from the shooting.
  enemy->SetHealth(100, false);
  enemy->ResetHealth();
  tw.StepSeconds(2);
  EXPECT_EQ(Current(), player->GetState<PlayerAttackState>());
  EXPECT_TRUE(Shooting());
  const engine::Vector3 facing = player->character->forward();
  EXPECT_GT(facing.x, 0.95f) << "the model turned toward the enemy on its right";
  EXPECT_LT(enemy->CurrentHealth(), enemy->Health());
}

// Half a second lets the attack begin, and then the enemy goes. Losing the target ends only the
// shooting: the player stays in the attack state as long as the end game runs.
TEST_F(Player, WithoutATargetTheShootingStops) {
  game->SetEndGameStarted(true);
  tw.StepSeconds(0.5f);
  engine::Destroy(&enemy->sceneObject());
  tw.StepSeconds(1.5f);
  EXPECT_EQ(Current(), player->GetState<PlayerAttackState>());
  EXPECT_FALSE(Shooting());
}

TEST_F(Player, DeathSwapsTheFigureForItsRagdollCopyWhereItStoodAndLosesTheEndGameOnce) {
  game->SetEndGameStarted(true);
  // A turned figure shows whether the ragdoll takes over the heading; with no turn, a ragdoll that
  // ignored it would pass as well.
  player->character->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // turned toward a target
  player->damageable()->Kill();
  tw.Step();
  EXPECT_EQ(Current(), player->GetState<PlayerDieState>());
  EXPECT_EQ(lost, 1);
  EXPECT_FALSE(player->character->sceneObject().activeSelf());
  engine::Transform* ragdoll = player->transform().Find("Ragdoll");
  ASSERT_TRUE(ragdoll);
  ASSERT_TRUE(ragdoll->sceneObject().activeSelf());
  EXPECT_GT(engine::Quaternion::Dot(ragdoll->rotation(), player->character->rotation()), 0.9999f);
  auto* hips = ragdoll->Find("Hips")->GetComponent<engine::Rigidbody>();
  ASSERT_TRUE(hips);
  // A kinematic body would hang in its pose, so the hips must be left to the physics.
  EXPECT_FALSE(hips->isKinematic);
  // The die state goes on running in these frames and must not report the loss again.
  tw.Step(5);
  EXPECT_EQ(lost, 1);
}

// Without the activator, death falls back to the object in the ragdoll field, which is shown and
// thrown upward. Gravity is off for its body, so the speed checked after a few frames is what the
// throw gave it.
TEST_F(Player, WithoutARagdollCopyDeathShowsTheRagdollObjectFlyingUp) {
  engine::DestroyImmediate(player->GetComponent<RagdollActivator>());
  auto* ragdoll = tw.world.CreateObject("Plain Ragdoll", &player->transform());
  ragdoll->SetActive(false);
  auto* body = ragdoll->AddComponent<engine::Rigidbody>();
  body->useGravity = false;
  player->ragdoll = &ragdoll->transform();
  game->SetEndGameStarted(true);
  player->damageable()->Kill();
  // The player counts as dead at once, but the die state and the report of the loss are checked
  // only after a frame.
  EXPECT_FALSE(player->IsAlive());
  tw.Step();
  EXPECT_EQ(Current(), player->GetState<PlayerDieState>());
  EXPECT_EQ(lost, 1);
  EXPECT_FALSE(player->character->sceneObject().activeSelf());
  EXPECT_TRUE(ragdoll->activeSelf());
  tw.Step(5);
  EXPECT_GT(body->velocity().y, 10.0f);
  EXPECT_EQ(lost, 1);
  // Having no current motor and having a disabled one are both accepted, since neither moves the
  // dead player.
  EXPECT_EQ(player->CurrentMotor() == nullptr || !player->CurrentMotor()->enabled(), true);
}

// The runner must be known to the game before SetUp is called, because SetUp reads its position
// from there. The values are compared exactly, as the position is taken over unchanged.
TEST_F(Player, SetUpTakesTheRunnersPlace) {
  auto* runner = engine::SceneObject::Create("Runner");
  runner->transform().SetPosition({3, 0, 40});
  game->Player = runner->AddComponent<RunnerPlayerController>();
  player->SetUp();
  EXPECT_EQ(player->transform().position(), (engine::Vector3{3, 0, 40}));
}

// The enemy is given the player controller but aims at that player's damageable, and the target is
// there at once, without a frame in between.
TEST_F(Player, EnemyFightersCanAimAtThePlayerCharacter) {
  auto* enemyFighter = enemy->GetComponent<FighterController>();
  EXPECT_TRUE(enemyFighter->SetTarget(player));
  EXPECT_EQ(enemyFighter->CurrentVisibleTarget(), player->damageable());
}

}  // namespace
