// Runner enemies: which state they choose, the power exchange with the
// runner, dying, cheering over a lost run and leaving at the end game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Spawner.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/arcade/InteractionActor.h"
#include "game/arcade/InteractionTrigger.h"
#include "game/characters/AICharacterAnimationController.h"
#include "game/characters/CharacterMotor.h"
#include "game/characters/RagdollActivator.h"
#include "game/core/GameManager.h"
#include "game/runner/EnemyAttackState.h"
#include "game/runner/EnemyDeadState.h"
#include "game/runner/EnemyIdleState.h"
#include "game/runner/EnemyPowerExchangeController.h"
#include "game/runner/PowerController.h"
#include "game/runner/RunnerEnemyController.h"
#include "game/runner/RunnerPlayerController.h"
#include "tests/support/TestWorld.h"

namespace {

// A game manager, a runner of power 10 at the origin and enemies built on
// demand with their animated figure, trigger and exchange.
class EnemyScene : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  GameManager* game = nullptr;
  RunnerPlayerController* runner = nullptr;
  PowerController* runnerPower = nullptr;
  InteractionActor* actor = nullptr;

  // The runner stays at the origin, which makes an enemy's z its distance and fixes the direction
  // of the push in the ragdoll tests. The manager's Player must be set, as enemies find the runner
  // through it.
  void SetUp() override {
    game = engine::SceneObject::Create("Game")->AddComponent<GameManager>();
    engine::SceneObject* root = engine::SceneObject::Create("Runner");
    runnerPower = root->AddComponent<PowerController>();
    runnerPower->power = 10;
    runner = root->AddComponent<RunnerPlayerController>();
    runner->powerController = runnerPower;
    engine::SceneObject* body = engine::SceneObject::Create("Body");
    body->transform().SetParent(&root->transform(), false);
    runner->character = &body->transform();
    actor = root->AddComponent<InteractionActor>();
    actor->actorType = InteractionActorType::Player;
    game->Player = runner;
  }

  // Plain pointers to components that belong to the scene objects; they are not to be used once
  // the enemy is destroyed.
  struct Enemy {
    RunnerEnemyController* controller;
    PowerController* power;
    EnemyPowerExchangeController* exchange;
    AICharacterAnimationController* animation;
    engine::Animator* animator;
  };

  // Builds an enemy at distance z from the runner, with the power given first and the distance
  // second. The figure is a child of its own, so that it can be hidden apart from the root.
  Enemy AddEnemy(float power, float z, bool instaKill = false) {
    engine::SceneObject* obj = engine::SceneObject::Create("Enemy");
    obj->transform().SetPosition({0, 0, z});
    engine::SceneObject* figure = engine::SceneObject::Create("Figure");
    figure->transform().SetParent(&obj->transform(), false);
    auto* animator = figure->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(engine::AnimatorControllerLibrary::Load("Enemy"));
    auto* animation = figure->AddComponent<AICharacterAnimationController>();
    auto* p = obj->AddComponent<PowerController>();
    p->power = power;
    obj->SetActive(false);  // fields first, then Awake
    auto* enemy = obj->AddComponent<RunnerEnemyController>();
    enemy->character = &figure->transform();
    enemy->powerController = p;
    auto* exchange = obj->AddComponent<EnemyPowerExchangeController>();
    exchange->instaKill = instaKill;
    auto* trigger = obj->AddComponent<InteractionTrigger>();
    // Links the trigger to the exchange; without it a touch would never reach the power exchange.
    trigger->controller = exchange;
    obj->SetActive(true);
    return {enemy, p, exchange, animation, animator};
  }

  // Starts the interaction directly instead of moving colliders together. The step that follows
  // lets the exchange handle it in its update, so the attack has begun when this returns.
  void Touch(const Enemy& e) {
    e.controller->GetComponent<InteractionTrigger>()->EnableInteraction(*actor);
    tw.Step();
  }
};

// Powers are checked twice: the runner's right after the touch, and both when the attack ends. The
// runner always starts with 10.
struct ExchangeCase {
  const char* name;
  float enemy;
  bool instaKill;
  bool runnerDeadBeforeAttackEnds;
  float runnerAfterTouch, runnerAfter, enemyAfter;
};

class Exchange : public EnemyScene, public ::testing::WithParamInterface<ExchangeCase> {};

// A touch only starts the attack, and except for an insta-kill the powers change when the
// animation reports its end. The test makes that report itself through AttackDone, so it does not
// depend on the length of the clip.
TEST_P(Exchange, SettlesPowersWhenTheAttackEnds) {
  const ExchangeCase& c = GetParam();
  Enemy e = AddEnemy(c.enemy, 1, c.instaKill);
  int runnerDeaths = 0;
  runnerPower->OnDead.Add([&] { ++runnerDeaths; });
  tw.Step();
  Touch(e);
  EXPECT_FLOAT_EQ(runnerPower->power, c.runnerAfterTouch) << "before the attack ends";
  EXPECT_TRUE(e.controller->isAttacking);
  // Covers a runner who dies of something else in the middle of the attack, before the exchange is
  // settled.
  if (c.runnerDeadBeforeAttackEnds) runnerPower->Kill();
  e.animation->AttackDone();
  EXPECT_FLOAT_EQ(runnerPower->power, c.runnerAfter);
  EXPECT_FLOAT_EQ(e.power->power, c.enemyAfter);
  EXPECT_FALSE(e.controller->isAttacking);
  // One death is expected wherever the runner ends at 0, so a second kill by the finished attack
  // would be noticed.
  EXPECT_EQ(runnerDeaths, c.runnerAfter == 0 ? 1 : 0) << "a dead runner is not fought again";
}

// An enemy no stronger than the runner is absorbed: 10 + 4 = 14. A stronger one costs half its
// power, so 12 takes 6 and leaves 4, and the enemy dies. Half of 30 is 15, more than the runner
// has, so the runner dies and the enemy keeps its 30. An insta-kill acts at the touch whatever the
// powers, and a runner who is already dead gives and takes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, Exchange,
    ::testing::Values(ExchangeCase{"EqualIsAbsorbed", 10, false, false, 10, 20, 0},
                      ExchangeCase{"WeakerIsAbsorbed", 4, false, false, 10, 14, 0},
                      ExchangeCase{"StrongerCostsHalfAndDies", 12, false, false, 10, 4, 0},
                      ExchangeCase{"MuchStrongerKillsAndLives", 30, false, false, 10, 0, 30},
                      ExchangeCase{"InstaKillAtTheTouch", 5, true, false, 0, 0, 5},
                      ExchangeCase{"RunnerAlreadyDead", 4, false, true, 10, 0, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyScene, InstaKillSetsWin) {
  Enemy e = AddEnemy(5, 1, true);
  tw.Step();
  // Touch is not used here because its step would also run the animator.
  e.controller->GetComponent<InteractionTrigger>()->EnableInteraction(*actor);
  e.exchange->Update();  // the begin handler, read before the animator takes the trigger
  EXPECT_TRUE(e.animator->GetBool("Win"));
}

// The stranger counts as a player but has no PowerController. Both modes must cope with that: the
// enemy keeps its 5 and the attack still ends.
TEST_F(EnemyScene, ActorWithoutPowerIsNeitherHurtNorCompared) {
  for (bool instaKill : {false, true}) {
    Enemy e = AddEnemy(5, 1, instaKill);
    tw.Step();
    auto* stranger = engine::SceneObject::Create("Stranger")->AddComponent<InteractionActor>();
    stranger->actorType = InteractionActorType::Player;
    e.controller->GetComponent<InteractionTrigger>()->EnableInteraction(*stranger);
    tw.Step();
    e.animation->AttackDone();
    EXPECT_FLOAT_EQ(e.power->power, 5) << "insta-kill " << instaKill;
    EXPECT_FALSE(e.controller->isAttacking);
  }
}

struct StateCase {
  const char* name;
  float distance;
  float power;
  bool withRunner;
  // Has to be Idle, Attack or Dead, the names the test compares with.
  const char* state;
};

class StateChoice : public EnemyScene, public ::testing::WithParamInterface<StateCase> {};

TEST_P(StateChoice, FollowsDistanceAndPower) {
  const StateCase& c = GetParam();
  if (!c.withRunner) {
    // The runner is destroyed and the manager's pointer cleared as well, so that no dangling
    // Player is left for the enemy to find.
    engine::DestroyImmediate(&runner->sceneObject());
    game->Player = nullptr;
  }
  Enemy e = AddEnemy(c.power, c.distance);
  tw.Step(3);
  State* current = e.controller->stateMachine()->CurrentState();
  const std::string want = c.state;
  if (want == "Idle") EXPECT_EQ(current, e.controller->GetState<EnemyIdleState>());
  if (want == "Attack") EXPECT_EQ(current, e.controller->GetState<EnemyAttackState>());
  if (want == "Dead") EXPECT_EQ(current, e.controller->GetState<EnemyDeadState>());
}

// The default detection distance is 5 and inclusive: 4 and 5 attack, 6 stays idle. Having no power
// comes before distance, so an enemy right beside the runner is dead, not attacking.
INSTANTIATE_TEST_SUITE_P(Cases, StateChoice,
                         ::testing::Values(StateCase{"Near", 4, 5, true, "Attack"},
                                           StateCase{"AtTheDetectionDistance", 5, 5, true, "Attack"},
                                           StateCase{"Far", 6, 5, true, "Idle"},
                                           StateCase{"NoRunnerStaysIdle", 1, 5, false, "Idle"},
                                           StateCase{"NoPowerIsDead", 1, 0, true, "Dead"}),
                         [](const auto& info) { return std::string(info.param.name); });

// AttackDone is never called here. Moving the enemy to a distance of 20 ends the attack state,
// which must clear the flag itself, or the enemy would count as attacking for good.
TEST_F(EnemyScene, LeavingTheAttackDropsAnUnfinishedAttack) {
  Enemy e = AddEnemy(5, 3);
  tw.Step(3);
  Touch(e);
  ASSERT_TRUE(e.controller->isAttacking);
  e.controller->transform().SetPosition({0, 0, 20});
  tw.Step(3);
  EXPECT_EQ(e.controller->stateMachine()->CurrentState(), e.controller->GetState<EnemyIdleState>());
  EXPECT_FALSE(e.controller->isAttacking);
}

TEST_F(EnemyScene, DyingThrowsTheRagdollAndRaisesOnDeathOnce) {
  Enemy e = AddEnemy(5, 3);
  engine::SceneObject* ragdoll = engine::SceneObject::Create("Ragdoll");
  ragdoll->transform().SetParent(&e.controller->transform(), false);
  ragdoll->transform().SetLocalPosition({1, 0, 0});
  auto* body = ragdoll->AddComponent<engine::Rigidbody>();
  // Gravity would add to the downward speed each frame and spoil the ratios checked below.
  body->useGravity = false;
  body->SetVelocity({0, -500, 0});  // whatever it had is dropped before the push
  ragdoll->SetActive(false);
  e.controller->ragdoll = &ragdoll->transform();
  int deaths = 0;
  e.controller->OnDeath.Add([&] { ++deaths; });
  tw.Step(2);
  e.power->AddPower(-5);
  // Runs more frames than the death needs, so an event raised again in a later one would be
  // counted.
  tw.Step(3);
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(ragdoll->activeSelf());
  EXPECT_FALSE(e.controller->character->sceneObject().activeSelf());
  // Runner root at the origin, ragdoll at (1, 0, 3): an impulse along (-100, 200, -300).
  const engine::Vector3 v = body->velocity();
  // Shows that the old speed of -500 is gone, and keeps the divisions below away from zero.
  ASSERT_GT(v.y, 10);
  // Ratios do not depend on the body's mass: -100 / 200 = -0.5 sideways and -300 / 200 = -1.5
  // along the road.
  EXPECT_NEAR(v.x / v.y, -0.5f, 0.05f);
  EXPECT_NEAR(v.z / v.y, -1.5f, 0.05f);
}

// A figure with a ragdoll copy swaps to it; the whole push goes to the
// ragdoll's bones, hardest on the bone the activator names (the chest on the
// road enemies), so the figure tips over as it flies.
TEST_F(EnemyScene, DyingThrowsTheRagdollCopyHardestAtTheActivatorsBone) {
  Enemy e = AddEnemy(5, 3);
  engine::SceneObject* ragdoll = engine::SceneObject::Create("Ragdoll");
  ragdoll->transform().SetParent(&e.controller->transform(), false);
  std::vector<engine::Rigidbody*> bones;
  for (const char* name : {"Hips", "Chest"}) {
    engine::SceneObject* bone = engine::SceneObject::Create(name);
    // The first bone hangs on the ragdoll and the second on the first. No joint links them, so
    // each keeps the share of the push it was given.
    bone->transform().SetParent(bones.empty() ? &ragdoll->transform() : &bones.back()->transform(), false);
    auto* body = bone->AddComponent<engine::Rigidbody>();
    body->mass = 4;
    body->useGravity = false;
    bones.push_back(body);
  }
  ragdoll->SetActive(false);
  e.controller->ragdoll = &ragdoll->transform();
  // The activator is added while the enemy is inactive, so its fields are filled in before it
  // wakes.
  e.controller->sceneObject().SetActive(false);
  auto* activator = e.controller->sceneObject().AddComponent<RagdollActivator>();
  activator->originalParent = &e.controller->character->sceneObject();
  activator->ragdollParent = ragdoll;
  // Names the chest, the second bone, as the one to be hit hardest.
  activator->ragdollRigidBody = bones[1];
  e.controller->sceneObject().SetActive(true);
  tw.Step(2);
  e.power->AddPower(-5);
  tw.Step(3);
  EXPECT_FALSE(e.controller->character->sceneObject().activeSelf());
  EXPECT_TRUE(ragdoll->activeSelf());
  // Runner root at the origin, ragdoll at (0, 0, 3): (0, 200, -300) in all.
  const engine::Vector3 momentum = (bones[0]->velocity() + bones[1]->velocity()) * 4;
  EXPECT_NEAR(momentum.y, 200, 1);
  EXPECT_NEAR(momentum.z, -300, 1);
  EXPECT_NEAR(momentum.x, 0, 1);
  // The total alone would also fit an even split, so the shares are compared too.
  EXPECT_GT(bones[1]->velocity().y, 1.5f * bones[0]->velocity().y) << "the chest takes the blow";
  EXPECT_GT(bones[0]->velocity().y, 0) << "the rest flies with it";
}

struct RagdollLifeCase {
  const char* name;
  float lifetime;
  float seenAt, goneAt;  // seconds after the death; goneAt 0: never gone
};

class RagdollLife : public EnemyScene, public ::testing::WithParamInterface<RagdollLifeCase> {};

// Time is counted from one step after the power is lost, which gives the enemy a frame to die and
// throw the ragdoll.
TEST_P(RagdollLife, ThrownRagdollIsRemovedAfterItsLifetime) {
  const RagdollLifeCase& c = GetParam();
  Enemy e = AddEnemy(5, 3);
  engine::SceneObject* ragdoll = engine::SceneObject::Create("Ragdoll");
  ragdoll->transform().SetParent(&e.controller->transform(), false);
  ragdoll->SetActive(false);
  e.controller->ragdoll = &ragdoll->transform();
  e.controller->ragdollLifetime = c.lifetime;
  // A Ref turns false when its object is destroyed, so it can be tested afterwards where a plain
  // pointer could not.
  engine::Ref<engine::SceneObject> held = ragdoll;
  tw.Step(2);
  e.power->AddPower(-5);
  tw.Step();
  tw.StepSeconds(c.seenAt);
  EXPECT_TRUE(held) << "gone too soon";
  if (c.goneAt > 0) {
    tw.StepSeconds(c.goneAt - c.seenAt);
    EXPECT_FALSE(held) << "still there";
  }
}

// 2.8 and 3.2 seconds lie on either side of the lifetime of 3, leaving room for whole frames. A
// lifetime of 0 means that the ragdoll is kept, checked after 10 seconds.
INSTANTIATE_TEST_SUITE_P(Cases, RagdollLife,
                         ::testing::Values(RagdollLifeCase{"RemovedAfterThreeSeconds", 3, 2.8f, 3.2f},
                                           RagdollLifeCase{"KeptWithoutALifetime", 0, 10, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The shipped enemy's ragdoll is its figure with simulated, jointed bones,
// taking the figure's place and pose, thrown with the whole push and holding
// together as it flies.
TEST_F(EnemyScene, TheShippedEnemyFallsAsAJointedRagdollInItsPose) {
  engine::SceneObject* original = engine::AssetDatabase::Get().LoadTemplate("templates/levels/parts/Enemy4.json");
  ASSERT_TRUE(original);
  engine::SceneObject* enemy = engine::Spawn(*original, engine::Vector3(1, 0, 3), engine::Quaternion::identity());
  auto* controller = enemy->GetComponent<RunnerEnemyController>();
  engine::Transform* figure = enemy->transform().Find("Figure");
  engine::Transform* ragdoll = enemy->transform().Find("Ragdoll");
  ASSERT_TRUE(controller && figure && ragdoll);
  tw.Step(2);
  figure->SetLocalRotation(engine::Quaternion::Euler(0, 70, 0));  // turned toward the runner
  engine::Transform* arm = figure->Find("Hips/Torso/ArmL");
  arm->SetLocalRotation(engine::Quaternion::Euler(0, 0, 40));  // caught mid-swing
  controller->GetPowerController()->AddPower(-100);
  // Taken before the step in which the enemy dies, as the place where the ragdoll has to appear.
  const engine::Vector3 stood = figure->position();
  // Only one frame runs, so the ragdoll has hardly moved and its pose can still be compared with
  // the figure's.
  tw.Step();
  EXPECT_FALSE(figure->sceneObject().activeSelf());
  ASSERT_TRUE(ragdoll->sceneObject().activeSelf());
  EXPECT_LT(engine::Vector3::Distance(ragdoll->position(), stood), 0.05f);
  EXPECT_LT(engine::Quaternion::Angle(ragdoll->rotation(), figure->rotation()), 0.5f);
  // The arm was turned by 40 degrees on the figure alone, so a match shows that the pose was
  // copied bone by bone and not just at the root.
  EXPECT_LT(engine::Quaternion::Angle(ragdoll->Find("Hips/Torso/ArmL")->localRotation(), arm->localRotation()), 0.5f);

  const auto bodies = ragdoll->GetComponentsInChildren<engine::Rigidbody>();
  ASSERT_GE(bodies.size(), 9u);
  float mass = 0;
  for (engine::Rigidbody* body : bodies) {
    EXPECT_FALSE(body->isKinematic) << body->sceneObject().name();
    const auto* collider = body->GetComponent<engine::Collider>();
    EXPECT_TRUE(collider && collider->enabled()) << body->sceneObject().name();
    mass += body->mass;
  }
  // Joining n bodies into one piece takes at least n - 1 joints.
  EXPECT_GE(ragdoll->GetComponentsInChildren<engine::Joint>().size(), bodies.size() - 1) << "the bones are jointed";
  // Each bone's distance from the bone it hangs on, as posed.
  std::vector<std::pair<const engine::Transform*, float>> sockets;
  // Keeps only bones whose direct parent is a body too. The distances are measured after the pose
  // was taken over, so they are the lengths to hold in flight.
  for (engine::Rigidbody* body : bodies)
    if (const engine::Transform* up = body->transform().parent(); up && up->GetComponent<engine::Rigidbody>())
      sockets.emplace_back(&body->transform(), engine::Vector3::Distance(body->transform().position(), up->position()));
  // All bodies but the topmost must have been recorded, or the flight check below would leave
  // bones out.
  ASSERT_GE(sockets.size(), bodies.size() - 1);

  // Runner root at the origin, ragdoll where the enemy stood: about (-100, 200, -300) for the whole body.
  tw.Step(2);
  engine::Vector3 momentum;
  // Each velocity is weighted with its bone's mass, since the bones need not weigh the same and
  // joints pass momentum between them.
  for (engine::Rigidbody* body : bodies) momentum += body->velocity() * body->mass;
  EXPECT_NEAR(momentum.x, (0 - stood.x) * 100, 5);
  EXPECT_NEAR(momentum.z, (0 - stood.z) * 100, 5);
  // Gravity takes mass * 9.81 for each second; the bound allows for a tenth of a second of it.
  EXPECT_GT(momentum.y, 200 - mass * 9.81f * 0.1f) << "up, less what gravity took";
  EXPECT_LT(momentum.y, 200 + 5);

  // In flight the figure holds together: each bone stays at its socket.
  for (int frame = 0; frame < 40; ++frame) {
    tw.Step();
    for (const auto& [bone, rest] : sockets)
      ASSERT_NEAR(engine::Vector3::Distance(bone->position(), bone->parent()->position()), rest, 0.1f)
          << bone->sceneObject().name() << " came off in frame " << frame;
  }
}

// Both enemies stand beyond the detection distance, so neither is attacking when the run is lost
// and Win can only come from the lost game.
TEST_F(EnemyScene, OnlySurvivorsCheerOverALostRun) {
  Enemy alive = AddEnemy(5, 30);
  Enemy dead = AddEnemy(5, 40);
  tw.Step(2);
  dead.power->AddPower(-5);
  tw.Step(2);
  game->OnGameLost.Invoke();
  EXPECT_TRUE(alive.animator->GetBool("Win"));
  EXPECT_FALSE(dead.animator->GetBool("Win"));
}

TEST_F(EnemyScene, EndGameSendsEveryEnemyAway) {
  Enemy a = AddEnemy(5, 30);
  Enemy b = AddEnemy(5, 40);
  tw.Step(2);
  // The enemies are checked without a step in between, so they must leave within this call.
  game->OnEndGameStart.Invoke();
  EXPECT_FALSE(a.controller->sceneObject().activeSelf());
  EXPECT_FALSE(b.controller->sceneObject().activeSelf());
}

// The object set as hitFx is an inactive original that gets copied. Going from 5 to 4 shows one
// copy, gone after 3.1 seconds; the last 4 points kill and must show none.
TEST_F(EnemyScene, HitEffectPlaysOnEachPowerChangeWhileAliveAndGoesThreeSecondsLater) {
  Enemy e = AddEnemy(5, 30);
  engine::SceneObject* fx = engine::SceneObject::Create("Hit");
  fx->SetActive(false);
  fx->transform().SetParent(&e.controller->transform(), false);
  e.controller->hitFx = &fx->transform();
  tw.Step(2);
  auto shown = [&] {
    int n = 0;
    // Searches inactive children too, then leaves out the original by its address, because the
    // copies are found by the same name.
    for (engine::Transform* t : e.controller->GetComponentsInChildren<engine::Transform>(true))
      n += t != &fx->transform() && t->sceneObject().name() == "Hit" && t->sceneObject().activeSelf();
    return n;
  };
  e.power->AddPower(-1);
  EXPECT_EQ(shown(), 1);
  tw.StepSeconds(3.1f);
  EXPECT_EQ(shown(), 0) << "each copy goes after 3 s";
  e.power->AddPower(-4);
  EXPECT_EQ(shown(), 0) << "the blow that kills shows no hit";
}

// A motor that counts the requests it gets.
class CountingMotor : public CharacterMotor {
 public:
  int destinations = 0;
  int stops = 0;
  // Counts the call and reports success through the comma operator, without moving anything, so
  // the distance to the runner stays as it was set.
  bool SetDestination(const engine::Vector3&) override { return ++destinations, true; }
  bool Stop() override { return ++stops, true; }
  engine::Vector3 lastLook;
  bool LookAt(const engine::Vector3& d) override { return lastLook = d, true; }
};

TEST_F(EnemyScene, WalksUpToTheRunnerAndStandsWhileItsAttackPlays) {
  Enemy e = AddEnemy(5, 3);
  auto* motor = e.controller->sceneObject().AddComponent<CountingMotor>();
  // The motor is added to an enemy that is already active, so it has to be listed and made current
  // by hand.
  e.controller->motors = {motor};
  e.controller->SetCurrentMotor(0);
  tw.Step(3);
  EXPECT_GT(motor->destinations, 0) << "walking up";
  Touch(e);
  // Taken after the touch, so later requests to walk would come from the attack itself.
  const int walked = motor->destinations;
  tw.Step(5);
  EXPECT_EQ(motor->destinations, walked) << "standing while the attack plays";
  EXPECT_GT(motor->stops, 0);
  // The look is a direction, not a position: from z = 3 towards the runner at 0 it is about -3.
  EXPECT_LT(motor->lastLook.z, -1) << "facing the runner behind it";
  const int stopsBefore = motor->stops;
  e.power->AddPower(-5);
  tw.Step(2);
  EXPECT_GT(motor->stops, stopsBefore) << "the dead stop where they are";
}

TEST_F(EnemyScene, ARunnerThatGoesLeavesTheEnemyIdle) {
  Enemy e = AddEnemy(5, 3);
  tw.Step(3);
  ASSERT_EQ(e.controller->stateMachine()->CurrentState(), e.controller->GetState<EnemyAttackState>());
  // Only the manager's pointer is cleared while the runner's object stays, so the enemy has to
  // check Player again as it goes on attacking.
  game->Player = nullptr;
  tw.Step(2);
  EXPECT_EQ(e.controller->stateMachine()->CurrentState(), e.controller->GetState<EnemyIdleState>());
}

TEST_F(EnemyScene, DyingDropsAnAttackStartedOutsideTheAttackState) {
  Enemy e = AddEnemy(5, 3);
  // No distance is within range now, so the enemy is touched while idle and leaving the attack
  // state cannot be what clears the flag. Dying has to do it.
  e.controller->detectionDistance = 0;  // idle even when touched
  tw.Step(3);
  Touch(e);
  ASSERT_TRUE(e.controller->isAttacking);
  ASSERT_EQ(e.controller->stateMachine()->CurrentState(), e.controller->GetState<EnemyIdleState>());
  e.power->AddPower(-5);
  tw.Step(2);
  EXPECT_EQ(e.controller->stateMachine()->CurrentState(), e.controller->GetState<EnemyDeadState>());
  EXPECT_FALSE(e.controller->isAttacking);
}

}  // namespace
