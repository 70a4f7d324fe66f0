// Attacks: the target list from the range sensor, the choice of targets,
// and the cycle whose moments come from the animation only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ParticleEffect.h"
#include "tests/game/combat/CombatFixture.h"
#include "tests/support/CaseName.h"

namespace {

using combat_test::CombatScene;
using combat_test::Fighter;
using combat_test::Kind;

// Adds nothing to the scene; it gives these cases a suite of their own beside the parameterized
// TargetChoice.
class Attacks : public CombatScene {};

// An attack that counts the deaths it hears of.
class CountingMelee : public AttackMeleeController {
 public:
  int deaths = 0;
  // Counts without calling the base version, so the number shows how often the attack reports a
  // death.
  void OnTargetDead(DamageableController* target) override { ++deaths; }
};

// The range radius is 6 and a body sensor's is 0.5. Near at 3 is inside, Far at 9 reaches no
// closer than 8.5, and Friend is close enough but on the same side.
TEST_F(Attacks, EnemiesInsideTheRangeAreTheAvailableTargets) {
  Fighter hero = Make("Hero", true, {0, 0, 0});
  Fighter near = Make("Near", false, {0, 0, 3});
  Make("Far", false, {0, 0, 9});
  Make("Friend", true, {0, 0, 2});
  // The list is filled by sensor reports, which arrive while the world steps, so it must not be
  // read before this.
  Settle();
  ASSERT_EQ(hero.attack->availableTargets.size(), 1u);
  EXPECT_EQ(hero.attack->availableTargets[0].get(), near.health);
}

// Follows one swing along the clock: no damage at 0.4 s, 10 - 3 = 7 at 0.6 s, and the attack over
// by 1.2 s. A second swing then takes the health to 4.
TEST_F(Attacks, OneAttackAtATimeAndEachMomentFromTheAnimation) {
  Fighter hero = Make("Hero", true, {0, 0, 0});
  Fighter enemy = Make("Enemy", false, {0, 0, 3});
  Settle();
  int will = 0, did = 0;
  hero.attack->OnWillAttack.Add([&](engine::Object*, const engine::EventArgs&) { ++will; });
  hero.attack->OnDidAttack.Add([&](engine::Object*, const engine::EventArgs&) { ++did; });
  ASSERT_TRUE(hero.fighter->CanAttack());
  EXPECT_TRUE(hero.fighter->Attack());
  EXPECT_FALSE(hero.fighter->Attack()) << "the first is not done";
  tw.StepSeconds(0.4f);
  EXPECT_EQ(enemy.health->CurrentHealth(), 10) << "before the hit moment";
  tw.StepSeconds(0.2f);
  EXPECT_EQ(enemy.health->CurrentHealth(), 7);
  // Dealing the damage does not end the attack. It stays under way until the animation leaves its
  // state, and new requests are refused until then.
  EXPECT_TRUE(hero.attack->attacking);
  EXPECT_FALSE(hero.fighter->Attack());
  tw.StepSeconds(0.6f);
  EXPECT_FALSE(hero.attack->attacking) << "done when the attack state is left";
  EXPECT_EQ(will, 1);
  EXPECT_EQ(did, 1);
  EXPECT_TRUE(hero.fighter->Attack());
  tw.StepSeconds(0.6f);
  EXPECT_EQ(enemy.health->CurrentHealth(), 4);
}

TEST_F(Attacks, TheAnimationsEffectCuePlaysTheAttacksEffectDuringAnAttack) {
  Fighter hero = Make("Hero", true, {0, 0, 0});
  Make("Enemy", false, {0, 0, 3});
  engine::SceneObject* swing = tw.world.CreateObject("Swing", &hero.root->transform());
  // Off while the effect is configured, so it cannot start on activation before playOnAwake is
  // cleared.
  swing->SetActive(false);
  auto* fx = swing->AddComponent<engine::ParticleEffect>();
  fx->playOnAwake = false;
  fx->looping = false;
  swing->SetActive(true);
  // The empty second slot matters: cue 1 below meets a null entry and cue 7 lies past the end, two
  // different ways of having no effect.
  hero.attack->particleSystems = {fx, nullptr};
  Settle();
  // Calls the cue directly, as the animation would, with a valid index, so what holds the effect
  // back is that no attack is running.
  hero.animation->PlayFX(0);
  EXPECT_FALSE(fx->isEmitting()) << "no attack under way";
  ASSERT_TRUE(hero.fighter->Attack());
  tw.StepSeconds(0.4f);
  EXPECT_FALSE(fx->isEmitting()) << "before the cue";
  tw.StepSeconds(0.15f);
  EXPECT_TRUE(fx->isEmitting()) << "the swing's cue at 0.5 s";
  hero.animation->PlayFX(1);
  hero.animation->PlayFX(7);  // cues for effects the attack lacks change nothing
}

// The checks fall at 0.1, 0.3, 0.52 and 0.82 s: nothing yet, shown, released, arrived. At speed 40
// a distance of 4 takes about 0.1 s, so the third check catches the bullet in the air and the last
// leaves ample time.
TEST_F(Attacks, RangedSpawnsAtItsSpawnMomentAndDamagesWhenTheBulletArrives) {
  Fighter hero = Make("Hero", true, {0, 0, 0}, Kind::Ranged);
  Fighter enemy = Make("Enemy", false, {0, 0, 4});
  Settle();
  ASSERT_TRUE(hero.fighter->CanAttack());
  hero.fighter->Attack();
  tw.StepSeconds(0.1f);
  EXPECT_TRUE(hero.spawner->Projectiles().empty());
  tw.StepSeconds(0.2f);
  ASSERT_EQ(hero.spawner->Projectiles().size(), 1u) << "shown in the hand";
  EXPECT_FALSE(dynamic_cast<BulletController*>(hero.spawner->Projectiles()[0].get())->released);
  tw.StepSeconds(0.22f);
  // Still one projectile, now a released one: the launch must not leave the bullet from the hand
  // beside the flying one.
  ASSERT_EQ(hero.spawner->Projectiles().size(), 1u);
  EXPECT_TRUE(dynamic_cast<BulletController*>(hero.spawner->Projectiles()[0].get())->released);
  EXPECT_EQ(enemy.health->CurrentHealth(), 10) << "still flying";
  tw.StepSeconds(0.3f);
  EXPECT_EQ(enemy.health->CurrentHealth(), 7);
}

TEST_F(Attacks, RangedAttackCancelledBeforeItsSpawnMomentSpawnsNothing) {
  Fighter hero = Make("Hero", true, {0, 0, 0}, Kind::Ranged);
  Make("Enemy", false, {0, 0, 4});
  Settle();
  hero.fighter->Attack();
  hero.attack->CancelAttack();
  // Runs past the moment at which an uncancelled attack would have shown its bullet, so an empty
  // list means the cancellation held.
  tw.StepSeconds(0.8f);
  EXPECT_TRUE(hero.spawner->Projectiles().empty());
}

TEST_F(Attacks, RangedCountsOnlyTargetsInFront) {
  Fighter hero = Make("Hero", true, {0, 0, 0}, Kind::Ranged);
  Make("Behind", false, {0, 0, -4});
  Settle();
  // The range sensor knows no direction, so the enemy behind is listed. Only the question whether
  // an attack is possible takes facing into account.
  EXPECT_EQ(hero.attack->availableTargets.size(), 1u);
  EXPECT_FALSE(hero.fighter->CanAttack());
  // Turns the model, not the root, to face -z. No step follows, so the facing has to be read at
  // the time of the question.
  hero.model->SetRotation(engine::Quaternion::Euler(0, 180, 0));
  EXPECT_TRUE(hero.fighter->CanAttack());
}

TEST_F(Attacks, DisablingDuringAnAttackEndsItOnceAndLeavesNoHandlerBehind) {
  Fighter hero = Make("Hero", true, {0, 0, 0});
  Fighter enemy = Make("Enemy", false, {0, 0, 3});
  Settle();
  int did = 0;
  hero.attack->OnDidAttack.Add([&](engine::Object*, const engine::EventArgs&) { ++did; });
  // Taken after settling, when both the attack and the fighter listen to the enemy. Disabling the
  // attack takes away one handler, disabling the fighter later takes the other.
  const std::size_t before = enemy.health->OnDamage.listenerCount();
  hero.fighter->Attack();
  hero.attack->SetEnabled(false);
  EXPECT_EQ(did, 1);
  EXPECT_TRUE(hero.attack->currentTargets.empty());
  EXPECT_EQ(enemy.health->OnDamage.listenerCount(), before - 1) << "only the fighter still listens";
  EXPECT_EQ(enemy.health->OnDestroyed.listenerCount(), 0u);
  EXPECT_EQ(hero.range->OnTrigger.listenerCount(), 0u);
  // Long enough to pass the hit moment of the abandoned swing, which must do no damage.
  tw.StepSeconds(1);
  EXPECT_EQ(enemy.health->CurrentHealth(), 10);
  hero.fighter->SetEnabled(false);
  EXPECT_EQ(enemy.health->OnDamage.listenerCount(), 0u);
  EXPECT_EQ(hero.detect->OnTrigger.listenerCount(), 0u);
}

TEST_F(Attacks, DestroyedAttackerLeavesNoHandlerOnALivingTarget) {
  Fighter hero = Make("Hero", true, {0, 0, 0});
  Fighter enemy = Make("Enemy", false, {0, 0, 3});
  Settle();
  hero.fighter->Attack();
  engine::Destroy(hero.root);
  // Destroy takes effect at the end of a frame, so the handlers can be counted only after a step.
  tw.Step();
  EXPECT_EQ(enemy.health->OnDamage.listenerCount(), 0u);
  EXPECT_EQ(enemy.health->OnDestroyed.listenerCount(), 0u);
  enemy.health->Damage(1);  // would call into the destroyed attack
  EXPECT_EQ(enemy.health->CurrentHealth(), 9);
}

TEST_F(Attacks, ATargetThatDiesLeavesTheListAndIsReportedOnce) {
  Fighter hero = Make("Hero", true, {0, 0, 0}, Kind::None);
  // The sensor has to be assigned before the attack becomes active, so the hero is switched off
  // while the component is added.
  hero.root->SetActive(false);
  auto* counting = hero.root->AddComponent<CountingMelee>();
  counting->rangeTrigger = hero.range;
  hero.root->SetActive(true);
  // With health 2 the first blow of 5 already kills. The second lands on a dead target and must
  // not be reported again.
  Fighter enemy = Make("Enemy", false, {0, 0, 3}, Kind::None, 2);
  Settle();
  ASSERT_EQ(counting->availableTargets.size(), 1u);
  enemy.health->Damage(5);
  enemy.health->Damage(5);
  EXPECT_EQ(counting->deaths, 1);
  EXPECT_TRUE(counting->availableTargets.empty());
  // Gives the hero's range sensor time to report the body again, which would put the dead target
  // back on the list.
  Settle();
  EXPECT_TRUE(counting->availableTargets.empty()) << "its body sensor is off";
}

TEST_F(Attacks, HiddenTargetThatReappearsFarAwayIsNotAttacked) {
  Fighter hero = Make("Hero", true, {0, 0, 0});
  Fighter enemy = Make("Enemy", false, {0, 0, 3});
  Settle();
  ASSERT_EQ(hero.attack->availableTargets.size(), 1u);
  enemy.root->SetActive(false);
  Settle();
  // Moved while hidden, so it never leaves the range by travelling out of it. An entry kept from
  // before would still offer a target 40 units away.
  enemy.root->transform().SetPosition({0, 0, 40});
  enemy.root->SetActive(true);
  Settle();
  EXPECT_TRUE(hero.attack->availableTargets.empty());
  EXPECT_FALSE(hero.fighter->CanAttack());
}

TEST_F(Attacks, EveryChosenTargetIsHitEvenWhenTheAttackEndsDuringTheHit) {
  Fighter hero = Make("Hero", true, {0, 0, 0});
  hero.attack->maxTargets = -1;
  Fighter a = Make("A", false, {0, 0, 2});
  Fighter b = Make("B", false, {0, 0, 3});
  Settle();
  // A and B have equal priority and A is nearer, so A is hit first. Its handler cancels the attack
  // in the middle of the hit, and B must still take its damage although the cancellation may
  // change the target list.
  a.health->OnDamage.Add([&](engine::Object*, const engine::EventArgs&) { hero.attack->CancelAttack(); });
  hero.fighter->Attack();
  ASSERT_EQ(hero.attack->currentTargets.size(), 2u);
  // Raises the hit moment by hand, so the case does not depend on the animation's timing.
  hero.animation->AttackHit();
  EXPECT_EQ(a.health->CurrentHealth(), 7);
  EXPECT_EQ(b.health->CurrentHealth(), 7);
}

// Targets at distances along z with priorities; the sensor-free list is
// filled by hand so the cases show only the choice.
struct ChoiceCase {
  const char* name;
  int maxTargets;
  // Priorities, distances and hidden run in parallel and need equal lengths, because the loop
  // counts by priorities and indexes the other two.
  std::vector<int> priorities;
  std::vector<float> distances;
  std::vector<bool> hidden;
  std::vector<int> chosen;  // indexes into the targets, in order
};

class TargetChoice : public CombatScene, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(TargetChoice, FollowsPriorityThenDistanceUpToTheLimit) {
  const ChoiceCase& c = GetParam();
  Fighter hero = Make("Hero", true, {0, 0, 0});
  hero.attack->maxTargets = c.maxTargets;
  // Switching the attack off and on after clearing the sensor makes it start again without one, so
  // the list holds just what AddTarget puts there.
  hero.attack->rangeTrigger = nullptr;
  hero.attack->SetEnabled(false);
  hero.attack->SetEnabled(true);
  std::vector<DamageableController*> targets;
  for (std::size_t i = 0; i < c.priorities.size(); ++i) {
    // Created more than 100 units away, out of reach of the hero's sensors, and then moved to its
    // distance. The world is never stepped in this case, so no sensor reports the new place.
    Fighter t = Make("T" + std::to_string(i), false, {100.0f + c.distances[i], 0, 0}, Kind::None, 10, c.priorities[i]);
    t.root->transform().SetPosition({0, 0, c.distances[i]});
    // Hidden before it is added, so the list really contains an entry that is not valid.
    if (c.hidden[i]) t.root->SetActive(false);
    hero.attack->AddTarget(t.health);
    targets.push_back(t.health);
  }
  int will = 0;
  hero.attack->OnWillAttack.Add([&](engine::Object*, const engine::EventArgs&) { ++will; });
  EXPECT_TRUE(hero.attack->Attack()) << "an attack starts even without targets";
  EXPECT_EQ(will, 1);
  std::vector<int> chosen;
  for (const auto& t : hero.attack->currentTargets)
    chosen.push_back(static_cast<int>(std::find(targets.begin(), targets.end(), t.get()) - targets.begin()));
  EXPECT_EQ(chosen, c.chosen);
}

// In the hidden case the limit is 2 and the nearest entry is hidden: it uses up one of the two
// places, leaving target 1 and not target 2. In the case without a limit, priority 5 at distance 9
// comes before priority 0 at distance 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TargetChoice,
    ::testing::Values(ChoiceCase{"HigherPriorityOverNearer", 1, {1, 2}, {3, 10}, {false, false}, {1}},
                      ChoiceCase{"NearerOnEqualPriority", 1, {0, 0}, {5, 3}, {false, false}, {1}},
                      ChoiceCase{"HiddenFirstEntryCountsTowardTheLimit", 2, {0, 0, 0}, {1, 2, 3}, {true, false, false}, {1}},
                      ChoiceCase{"NoLimitTakesEveryValidOneInOrder", -1, {0, 5, 0}, {1, 9, 2}, {false, false, true}, {1, 0}},
                      ChoiceCase{"ZeroTakesNone", 0, {0}, {1}, {false}, {}}),
    testing_support::ByName{});

TEST_F(Attacks, NextTargetIsNoneWhenNoEntryIsValid) {
  Fighter hero = Make("Hero", true, {0, 0, 0});
  Fighter enemy = Make("Enemy", false, {0, 0, 3});
  Settle();
  ASSERT_EQ(hero.attack->NextTarget(), enemy.health);
  // No step follows, so validity has to be checked when the next target is asked for, not when the
  // list was filled.
  enemy.health->SetIsTarget(false);
  EXPECT_EQ(hero.attack->NextTarget(), nullptr);
}

}  // namespace
