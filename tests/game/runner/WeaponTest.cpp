// Weapons: the run-wide statistics, the shots the animation fires, weapon
// swaps, the projectiles' flight and the runner's death.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Spawner.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/runner/RubberProjectileController.h"
#include "tests/game/runner/RunnerFixture.h"
#include "tests/support/TestWorld.h"

namespace {

using runner_testing::ShooterFixture;

// One row of inputs with the expected values, which follow (base + addition) x multiplier. The
// fire rate alone is not allowed to go below 0.
struct StatCase {
  const char* name;
  float base, addition, multiplier;
  float damage, range, fireRate;
};

class WeaponStatistics : public ::testing::TestWithParam<StatCase> {
 protected:
  testing_support::TestWorld tw;
};

TEST_P(WeaponStatistics, CombineBaseAdditionAndMultiplier) {
  const StatCase& c = GetParam();
  auto* m = engine::SceneObject::Create("Weapons")->AddComponent<WeaponsManager>();
  // The same three inputs go into damage, range and fire rate, so one row checks all three and
  // shows where they differ.
  m->baseDamage = m->baseRange = m->baseFireRate = c.base;
  m->WeaponGlobalDamage = m->WeaponGlobalRange = m->WeaponGlobalFireRate = c.addition;
  m->WeaponGlobalDamageMultiplier = m->WeaponGlobalRangeMultiplier = m->WeaponGlobalFireRateMultiplier = c.multiplier;
  EXPECT_FLOAT_EQ(m->GetDamage(), c.damage);
  EXPECT_FLOAT_EQ(m->GetRange(), c.range);
  EXPECT_FLOAT_EQ(m->GetFireRate(), c.fireRate);
}

// By the numbers: (1 + 1) x 0.5 = 1 and (2 + 1) x 3 = 9. For (1 - 2) x 3 = -3, damage and range
// keep the -3 while the fire rate becomes 0.
INSTANTIATE_TEST_SUITE_P(Cases, WeaponStatistics,
                         ::testing::Values(StatCase{"Plain", 1, 0, 1, 1, 1, 1},
                                           StatCase{"AddedThenMultiplied", 1, 1, 0.5f, 1, 1, 1},
                                           StatCase{"NegativeSumFloorsOnlyFireRate", 1, -2, 3, -3, -3, 0},
                                           StatCase{"SumOfExactlyZero", 2, -2, 5, 0, 0, 0},
                                           StatCase{"Tripled", 2, 1, 3, 9, 9, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// Shots per second = animator speed x "Fire Rate" / the shoot clip's length (0.5 s).
struct RateCase {
  const char* name;
  float fireRate;
  float animatorSpeed;
  // Ten seconds of the formula above: an animator speed of 2.5 at rate 1 gives 2.5 / 0.5 = 5 shots
  // a second, so 50.
  int shotsIn10Seconds;
};

class FireRateMapping : public ::testing::TestWithParam<RateCase> {
 protected:
  testing_support::TestWorld tw;
};

TEST_P(FireRateMapping, ShotsPerSecondFollowFireRate) {
  const RateCase& c = GetParam();
  ShooterFixture f({WeaponType::Pistol});
  // Overrides the fixture's rate before the first step, so the animation never runs at the old
  // one.
  f.weapons->baseFireRate = c.fireRate;
  f.guns[0]->GetComponent<engine::Animator>()->speed = c.animatorSpeed;
  int shots = 0;
  // Counts the animation's shoot event and not the projectiles, since those die during the ten
  // seconds and would be missed.
  f.guns[0]->weaponAnimation->OnShoot.Add([&] { ++shots; });
  tw.Step();
  f.game->StartGame();
  tw.StepSeconds(10);
  // One shot either way is allowed, because the first and last may fall just inside or outside the
  // ten seconds.
  EXPECT_NEAR(shots, c.shotsIn10Seconds, 1);
}

// The last row asks for 10 x 10 / 0.5 = 200 shots a second, more than three per frame at 60 frames
// a second. It fails if the animation raises its event at most once a frame.
INSTANTIATE_TEST_SUITE_P(Cases, FireRateMapping,
                         ::testing::Values(RateCase{"Stopped", 0, 1, 0}, RateCase{"Base", 1, 1, 20},
                                           RateCase{"Doubled", 2, 1, 40}, RateCase{"FastGun", 1, 2.5f, 50},
                                           RateCase{"SeveralShotsAFrame", 10, 10, 2000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WeaponShooting, NoShotsBeforeTheStartOrAfterDeath) {
  testing_support::TestWorld tw;
  ShooterFixture f({WeaponType::Pistol});
  int spawned = 0;
  f.guns[0]->weaponAnimation->OnShoot.Add([&] { spawned = ShooterFixture::Projectiles(); });
  // The world runs for two seconds before StartGame, long enough for several shots if the
  // animation were not held back.
  tw.StepSeconds(2);
  EXPECT_EQ(ShooterFixture::Projectiles(), 0);
  f.game->StartGame();
  tw.StepSeconds(1);
  EXPECT_GT(ShooterFixture::Projectiles(), 0);
  f.power->AddPower(-100);
  // The wait lets shots that were in the air at the moment of death finish their flight; what
  // remains after it would have been fired by a dead runner.
  tw.StepSeconds(3);
  EXPECT_EQ(ShooterFixture::Projectiles(), 0);
}

TEST(WeaponShooting, WeaponWithoutPowerControllerStillShoots) {
  testing_support::TestWorld tw;
  ShooterFixture f({WeaponType::Pistol}, /*withPower=*/false);
  // Removes the second way to a power controller as well: the runner has none, and the game now
  // has no player to ask. Shooting must treat that as no objection.
  f.game->Player = nullptr;
  tw.Step();
  f.game->StartGame();
  tw.StepSeconds(1);
  EXPECT_GT(ShooterFixture::Projectiles(), 0);
  EXPECT_TRUE(f.guns[0]->sceneObject().activeSelf());
}

// What is held, the type asked for, which weapons are active afterwards, and the index of the one
// reported as current.
struct SwapCase {
  const char* name;
  std::vector<WeaponType> weapons;
  WeaponType to;
  std::vector<bool> active;
  int current;
};

class ChangeWeapon : public ::testing::TestWithParam<SwapCase> {
 protected:
  testing_support::TestWorld tw;
};

TEST_P(ChangeWeapon, ActivatesOnlyTheWeaponsOfTheType) {
  const SwapCase& c = GetParam();
  ShooterFixture f(c.weapons);
  tw.Step();
  f.runner->ChangeWeapon(c.to);
  for (std::size_t i = 0; i < c.weapons.size(); ++i)
    EXPECT_EQ(f.guns[i]->sceneObject().activeSelf(), c.active[i]) << "weapon " << i;
  // Checked apart from the active flags, because the current weapon can be one that is switched
  // off.
  EXPECT_EQ(f.runner->CurrentWeapon(), f.guns[c.current]);
}

// Two rows show the edges. For a type that is not held, every weapon is switched off and the old
// one stays current. When two weapons share the type, both are switched on and the later one,
// index 2, is current.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeWeapon,
    ::testing::Values(SwapCase{"ToSecond", {WeaponType::Pistol, WeaponType::MachineGun}, WeaponType::MachineGun,
                               {false, true}, 1},
                      SwapCase{"ToTheOneHeld", {WeaponType::Pistol, WeaponType::MachineGun}, WeaponType::Pistol,
                               {true, false}, 0},
                      SwapCase{"UnknownTypeDropsAllKeepsCurrent", {WeaponType::Pistol, WeaponType::Slingshot},
                               WeaponType::MachineGun, {false, false}, 0},
                      SwapCase{"TwoOfTheTypeLastIsCurrent",
                               {WeaponType::Pistol, WeaponType::Slingshot, WeaponType::Slingshot},
                               WeaponType::Slingshot, {false, true, true}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WeaponShooting, WeaponSwitchedInDuringTheRunFiresAtOnce) {
  testing_support::TestWorld tw;
  ShooterFixture f({WeaponType::Pistol, WeaponType::MachineGun});
  int machineShots = 0;
  // The listener goes onto a weapon whose object is still inactive, so its very first shot is
  // counted.
  f.guns[1]->weaponAnimation->OnShoot.Add([&] { ++machineShots; });
  tw.Step();
  f.game->StartGame();
  tw.StepSeconds(1);
  // The machine gun was inactive when the game started. It must therefore pick up the running game
  // when it is switched on, not depend on having been active at the start.
  f.runner->ChangeWeapon(WeaponType::MachineGun);
  tw.StepSeconds(1);
  EXPECT_GE(machineShots, 1);
}

// Expected flight of one projectile. The lifetime is range / speed but at least 0.3 s, and the
// shrinking takes up the last 0.3 s of it.
struct FlightCase {
  const char* name;
  float range;
  float speed;
  float endZ;       // where it comes to rest (from z 0)
  float shrinkFrom; // seconds after its start
  float lifetime;
};

class ProjectileFlight : public ::testing::TestWithParam<FlightCase> {
 protected:
  testing_support::TestWorld tw;
};

TEST_P(ProjectileFlight, FliesItsRangeThenShrinksAway) {
  const FlightCase& c = GetParam();
  auto* m = engine::SceneObject::Create("Weapons")->AddComponent<WeaponsManager>();
  m->baseRange = c.range;
  engine::SceneObject* shot = engine::SceneObject::Create("Shot");
  auto* projectile = shot->AddComponent<RunnerProjectileController>();
  projectile->speed = c.speed;
  // The reference turns false when the object is destroyed. The plain pointer beside it does not,
  // so it may be used only while this one holds.
  engine::Ref<engine::SceneObject> alive = shot;
  float shrinkStarted = -1, diedAt = -1, t = 0;
  // Allows one second beyond the expected lifetime, so a projectile that stays ends the loop and
  // fails the check after it.
  while (t < c.lifetime + 1 && alive) {
    tw.Step();
    t += testing_support::TestWorld::kFrame;
    // The step may have destroyed the projectile, so the loop has to be left before its transform
    // is read.
    if (!alive) break;
    // Keeps the first frame in which the scale has dropped; the margin below 1 ignores rounding.
    if (shrinkStarted < 0 && shot->transform().localScale().x < 0.999f) shrinkStarted = t;
    // The resting place has to be read shortly before the end, since afterwards there is no object
    // to ask.
    if (t > c.lifetime - 0.1f && t < c.lifetime - 0.05f && std::isfinite(c.endZ))
      EXPECT_NEAR(shot->transform().position().z, c.endZ, 0.3f);
  }
  diedAt = t;
  EXPECT_FALSE(alive) << "a projectile must not live forever";
  // If no shrinking was seen the value is still -1, which fails for every row.
  EXPECT_NEAR(shrinkStarted, c.shrinkFrom, 0.05f);
  EXPECT_NEAR(diedAt, c.lifetime, 0.05f);
}

// Ranges that give no usable flight time. The rows below expect such a shot to stay at z 0 and
// vanish after 0.3 s.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// For the first row 10 / 5 = 2 s, with shrinking from 2 - 0.3 = 1.7 s. In the second 1 / 5 = 0.2 s
// is shorter than the shrink, so the lifetime becomes 0.3 s and the shrinking begins at once.
INSTANTIATE_TEST_SUITE_P(Cases, ProjectileFlight,
                         ::testing::Values(FlightCase{"LongFlight", 10, 5, 10, 1.7f, 2.0f},
                                           FlightCase{"ShorterThanTheShrink", 1, 5, 1, 0, 0.3f},
                                           FlightCase{"NoSpeed", 10, 0, 0, 0, 0.3f},
                                           FlightCase{"RangeNotANumber", kNaN, 5, 0, 0, 0.3f},
                                           FlightCase{"InfiniteRange", kInf, 5, 0, 0, 0.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectileFlight, LeavesTheWeaponAndKeepsItsCourse) {
  testing_support::TestWorld tw;
  ShooterFixture f({WeaponType::Pistol});
  tw.Step();
  f.game->StartGame();
  // Longer than the 0.5 s shoot clip at rate 1, so at least one shot is out.
  tw.StepSeconds(0.6f);
  auto shots = engine::World::Current().FindObjectsOfType<RunnerProjectileController>();
  ASSERT_FALSE(shots.empty());
  RunnerProjectileController* shot = shots[0];
  EXPECT_EQ(shot->transform().parent(), nullptr);
  const float x = shot->transform().position().x;
  // Moves the runner aside and changes the range while the shot is in the air. Were it still
  // attached to the weapon, its x would move by 3 as well.
  f.runner->transform().SetPosition({3, 0, 0});
  f.weapons->WeaponGlobalRangeMultiplier = 5;
  tw.Step(5);
  EXPECT_FLOAT_EQ(shot->transform().position().x, x);
}

struct RubberCase {
  const char* name;
  int materials;
  int trailColors;
  // True where each material has a colour, so the trail must take one whichever material is
  // picked.
  bool trailTakesColour;
};

class RubberMaterial : public ::testing::TestWithParam<RubberCase> {
 protected:
  testing_support::TestWorld tw;
};

TEST_P(RubberMaterial, PicksOneMaterialAndItsTrailColour) {
  const RubberCase& c = GetParam();
  engine::SceneObject::Create("Weapons")->AddComponent<WeaponsManager>();
  // Owns the materials for the whole test. The components get plain pointers to them, so they must
  // outlive each band.
  std::vector<std::unique_ptr<engine::Material>> owned;
  // Six fixed seeds give the random pick several chances to differ, and the same picks on each
  // run.
  for (int seed = 1; seed <= 6; ++seed) {
    engine::Random::Seed(seed);
    engine::SceneObject* band = engine::SceneObject::Create("Band");
    auto* trail = band->AddComponent<engine::TrailRenderer>();
    // A copy, taken before the component can change the trail, to compare with when no colour
    // belongs to the chosen material.
    const engine::Gradient own = trail->colorGradient;
    engine::SceneObject* look = engine::SceneObject::Create("Look");
    look->transform().SetParent(&band->transform(), false);
    auto* renderer = look->AddComponent<engine::MeshRenderer>();
    auto* rubber = band->AddComponent<RubberProjectileController>();
    rubber->trailRenderer = trail;
    for (int i = 0; i < c.materials; ++i) {
      owned.push_back(std::make_unique<engine::Material>());
      rubber->materials.emplace_back(owned.back().get());
    }
    for (int i = 0; i < c.trailColors; ++i) {
      engine::Gradient g;
      // Red rises by 0.1 per index, so the gradients differ and a colour taken from the wrong
      // index is noticed.
      g.SetKeys({{engine::Color(i * 0.1f, 0, 0, 1), 0}}, {{1, 0}});
      rubber->trailColors.push_back(g);
    }
    tw.Step();
    int chosen = -1;
    // The pick is found again by address, since the materials are all made alike.
    for (int i = 0; i < c.materials; ++i)
      if (rubber->currentMat.get() == rubber->materials[i].get()) chosen = i;
    ASSERT_GE(chosen, 0) << "seed " << seed;
    EXPECT_EQ(renderer->sharedMaterial(), rubber->currentMat.get());
    // With three materials and one colour, picking material 0 takes colour 0, while 1 and 2 have
    // none and leave the trail as it was.
    if (c.trailTakesColour || chosen < c.trailColors)
      EXPECT_EQ(trail->colorGradient, rubber->trailColors[chosen]);
    else
      EXPECT_EQ(trail->colorGradient, own);
    engine::DestroyImmediate(band);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RubberMaterial,
                         ::testing::Values(RubberCase{"ColourPerMaterial", 3, 3, true},
                                           RubberCase{"FewerColoursThanMaterials", 3, 1, false},
                                           RubberCase{"OneMaterial", 1, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunnerDeath, LosesTheRunOnceAndDropsTheWeapon) {
  testing_support::TestWorld tw;
  ShooterFixture f({WeaponType::Pistol});
  int lost = 0;
  f.game->OnGameLost.AddListener([&] { ++lost; });
  tw.Step();
  f.game->StartGame();
  tw.Step();
  // From 10 to -2: the first drop below zero is the death that loses the run and switches the
  // weapon off.
  f.power->AddPower(-12);
  EXPECT_EQ(lost, 1);
  EXPECT_FALSE(f.guns[0]->sceneObject().activeSelf());
  // Further loss of power and an outright kill both arrive after the death and must not raise the
  // event again.
  f.power->AddPower(-1);
  f.power->Kill();
  EXPECT_EQ(lost, 1) << "a dead runner must not lose the run again";
}

TEST(RunnerDeath, TheShippedRunnerFallsAsItsFigureRagdollWhereItStood) {
  testing_support::TestWorld tw;
  // The runner's template is read from the shipped assets, so this test also fails when that file
  // loses its Character, Ragdoll or Hips.
  engine::AssetDatabase::Get().SetRoot(engine::Application::assetsPath());
  engine::LoadErrors errors;
  auto original = engine::SceneLoader::LoadTemplate("templates/levels/parts/Runner.json", errors);
  ASSERT_TRUE(errors.empty()) << errors.front().ToString();
  engine::SceneObject* runner = engine::Spawn(*original);
  engine::Transform* character = runner->transform().Find("Character");
  engine::Transform* ragdoll = runner->transform().Find("Ragdoll");
  ASSERT_TRUE(character && ragdoll);
  tw.Step();
  // The body is now away from the root, so a ragdoll left at the root's position would be told
  // apart from one moved to the body.
  character->SetLocalPosition({2.5f, 0, 0});  // steered to the side of the road
  runner->GetComponent<RunnerPlayerShooterController>()->Dead();
  EXPECT_FALSE(character->sceneObject().activeSelf());
  ASSERT_TRUE(ragdoll->sceneObject().activeSelf());
  EXPECT_EQ(ragdoll->position(), character->position());
  // The hips stand for the whole figure: physics must have taken them over, and they must already
  // have an upward speed before the next step.
  auto* hips = ragdoll->Find("Hips")->GetComponent<engine::Rigidbody>();
  ASSERT_TRUE(hips);
  EXPECT_FALSE(hips->isKinematic) << "the copy is simulated";
  EXPECT_GT(hips->velocity().y, 0) << "and pushed up";
}

TEST(RunnerDeath, ShotsOfADeadRunnerAreRefused) {
  testing_support::TestWorld tw;
  ShooterFixture f({WeaponType::Pistol});
  tw.Step();
  f.game->StartGame();
  // Sets the flag directly, so no death is announced and the weapon stays active. The refusal must
  // then come from Shoot itself.
  f.power->isAlive = false;
  f.guns[0]->Shoot();
  EXPECT_EQ(ShooterFixture::Projectiles(), 0);
  f.power->isAlive = true;
  f.guns[0]->Shoot();
  // No frame has passed since the game started, so the animation adds no shots and exactly one
  // projectile is expected.
  EXPECT_EQ(ShooterFixture::Projectiles(), 1);
}

TEST(WeaponListeners, DestroyedWeaponAnimationLeavesTheManagers) {
  testing_support::TestWorld tw;
  ShooterFixture f({WeaponType::Pistol});
  tw.Step();
  // Taken after the first step, when the weapon's parts have signed up, so the count includes the
  // listener that has to go.
  const std::size_t before = f.weapons->OnValueChange.listenerCount();
  // From here on guns[0] points to a destroyed weapon and must not be used.
  engine::DestroyImmediate(&f.guns[0]->sceneObject());
  EXPECT_EQ(f.weapons->OnValueChange.listenerCount(), before - 1);
  // Raising the events after the destruction shows that none of them still calls into the
  // destroyed animation.
  f.weapons->OnValueChange.Invoke();
  f.game->StartGame();
  f.game->OnGameLost.Invoke();
}

}  // namespace
