// Bullets: shown in the hand, fired at each target, homing, hitting on
// arrival, and never hitting once they or their target are gone.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/combat/BulletController.h"
#include "game/combat/DamageableController.h"
#include "game/combat/ProjectileBulletSpawner.h"
#include "tests/support/TestWorld.h"

namespace {

class Bullets : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  ProjectileBulletSpawner* spawner = nullptr;
  BulletController* prefab = nullptr;

  // A spawner whose hand is 1.8 above the origin, so a target on the ground
  // at distance d along z is d away from the hand to its aiming point.
  void MakeSpawner(float speed) {
    // The spawner's object is never switched off here, so the attachment and prefab are assigned
    // after it is active and must be read when they are used.
    auto* fighter = engine::SceneObject::Create("Fighter");
    auto* hand = tw.world.CreateObject("Hand", &fighter->transform());
    hand->transform().SetLocalPosition({0, 1.8f, 0});
    spawner = fighter->AddComponent<ProjectileBulletSpawner>();
    spawner->projectileAttachment = &hand->transform();

    auto* bullet = engine::SceneObject::Create("Bullet");
    // The template stays inactive for the whole case, so it never flies itself; what appears in
    // Projectiles is made from it.
    bullet->SetActive(false);
    prefab = bullet->AddComponent<BulletController>();
    prefab->speed = speed;
    auto* content = tw.world.CreateObject("Content", &bullet->transform());
    prefab->content = &content->transform();
    spawner->projectilePrefab = prefab;
  }
  // Inactive until the health is set, so the target starts with the value passed in and not with
  // the component's default.
  DamageableController* MakeTarget(float z, int health = 10) {
    auto* obj = engine::SceneObject::Create("Target");
    obj->SetActive(false);
    obj->transform().SetPosition({0, 0, z});
    auto* d = obj->AddComponent<DamageableController>();
    d->health = health;
    obj->SetActive(true);
    return d;
  }
  // Leaves out the bullet still shown in the hand, which is not released. The pointers are
  // borrowed and go stale once a bullet is destroyed, so cases that outlive one hold a Ref.
  std::vector<BulletController*> Flying() const {
    std::vector<BulletController*> out;
    for (const auto& p : spawner->Projectiles())
      if (auto* b = dynamic_cast<BulletController*>(p.get()); b && b->released) out.push_back(b);
    return out;
  }
};

struct FlightCase {
  const char* name;
  float speed;
  float distance;
  // The distance divided by the speed: 10 / 5 = 2, 10 / 20 = 0.5 and 3 / 1 = 3.
  float seconds;
};

class BulletFlight : public Bullets, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(BulletFlight, HitsWhenTheFlightTimeIsUp) {
  const FlightCase& c = GetParam();
  MakeSpawner(c.speed);
  DamageableController* target = MakeTarget(c.distance);
  spawner->ReleaseProjectiles({target}, 3);
  // Brackets the arrival by 0.05 s on either side. For a flight of 2 s the health is checked at
  // 1.95 and at 2.05, which leaves room for frames that do not end exactly on the arrival.
  tw.StepSeconds(c.seconds - 0.05f);
  EXPECT_EQ(target->CurrentHealth(), 10) << "still flying";
  ASSERT_EQ(Flying().size(), 1u);
  tw.StepSeconds(0.1f);
  EXPECT_EQ(target->CurrentHealth(), 7);
  tw.Step();
  EXPECT_TRUE(Flying().empty()) << "the bullet is gone after its hit";
}

INSTANTIATE_TEST_SUITE_P(Cases, BulletFlight,
                         ::testing::Values(FlightCase{"TenUnitsAtFive", 5, 10, 2}, FlightCase{"TenUnitsAtTwenty", 20, 10, 0.5f},
                                           FlightCase{"ThreeUnitsAtOne", 1, 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

class InstantBullet : public Bullets, public ::testing::WithParamInterface<float> {};

// Dividing the distance by these speeds gives no usable duration: infinite, negative or not a
// number. No step is taken, so the damage, 10 - 4 = 6, has to be dealt before the release call
// returns.
TEST_P(InstantBullet, HitsInsideTheLaunch) {
  MakeSpawner(GetParam());
  DamageableController* target = MakeTarget(10);
  spawner->ReleaseProjectiles({target}, 4);
  EXPECT_EQ(target->CurrentHealth(), 6);
}

INSTANTIATE_TEST_SUITE_P(SpeedsWithoutAFlight, InstantBullet,
                         ::testing::Values(0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()),
                         [](const auto& info) {
                           // Has to come first: NaN compares unequal to 0, so it would otherwise
                           // be named Negative and clash with the case of that name.
                           if (std::isnan(info.param)) return std::string("NotANumber");
                           return info.param == 0 ? std::string("Zero") : std::string("Negative");
                         });

TEST_F(Bullets, SpawnShowsOneOnTheAttachmentVisibleFromItsFirstFrame) {
  MakeSpawner(5);
  // No targets are needed to show a bullet; the launch receives its own list.
  spawner->SpawnProjectiles({});
  ASSERT_EQ(spawner->Projectiles().size(), 1u);
  auto* shown = dynamic_cast<BulletController*>(spawner->Projectiles()[0].get());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->transform().parent(), spawner->projectileAttachment.get());
  EXPECT_EQ(shown->transform().localPosition(), engine::Vector3::zero());
  // The content stays hidden until the first frame has run, while the bullet itself is already in
  // place on the hand.
  EXPECT_FALSE(shown->content->sceneObject().activeSelf());
  tw.Step();
  EXPECT_TRUE(shown->content->sceneObject().activeSelf());
  EXPECT_FALSE(shown->released) << "it waits in the hand for the launch";
}

TEST_F(Bullets, LaunchReplacesTheShownOneAndSkipsTargetsThatAreGone) {
  MakeSpawner(5);
  spawner->SpawnProjectiles({});
  // A Ref turns false once its object is destroyed, so it can be tested after the launch, where a
  // plain pointer would dangle.
  engine::Ref<engine::Object> shown = spawner->Projectiles()[0].get();
  DamageableController* a = MakeTarget(5);
  DamageableController* gone = MakeTarget(6);
  DamageableController* b = MakeTarget(7);
  const DamageableTargets targets{a, gone, b};
  // Destroyed at once and not at the end of the frame, so the list built above already holds a
  // dead entry in the middle when it is passed on. The target after it must still get its bullet.
  engine::DestroyImmediate(&gone->sceneObject());
  spawner->ReleaseProjectiles(targets, 1);
  EXPECT_EQ(Flying().size(), 2u);
  tw.Step();
  EXPECT_FALSE(shown) << "the shown bullet went at the launch";
}

TEST_F(Bullets, FollowAMovingTargetAndHitItWhereItIs) {
  MakeSpawner(10);
  DamageableController* target = MakeTarget(10);
  spawner->ReleaseProjectiles({target}, 2);
  BulletController* bullet = Flying().at(0);
  engine::Vector3 hitAt;
  // The position is recorded inside the handler, because the bullet is removed after its hit and
  // cannot be asked later.
  bullet->OnTargetHit.Add([&](engine::Object*, const TargetHitEventArgs&) { hitAt = bullet->currentPosition; });
  tw.StepSeconds(0.5f);
  // Halfway through a flight of 10 / 10 = 1 s the target steps aside. The hit must land at its new
  // place, at the aiming height of 1.8, not where it stood at the launch.
  target->transform().SetPosition({4, 0, 10});
  tw.StepSeconds(0.6f);
  EXPECT_EQ(target->CurrentHealth(), 8);
  EXPECT_NEAR(engine::Vector3::Distance(hitAt, engine::Vector3{4, 1.8f, 10}), 0, 1e-4f);
}

TEST_F(Bullets, TargetKilledDuringTheFlightEndsItAtOnceWithoutDamage) {
  MakeSpawner(5);
  DamageableController* target = MakeTarget(10);
  int damaged = 0;
  target->OnDamage.Add([&](engine::Object*, const engine::EventArgs&) { ++damaged; });
  spawner->ReleaseProjectiles({target}, 2);
  engine::Ref<engine::Object> bullet = Flying().at(0);
  tw.StepSeconds(0.5f);
  // Sets the health directly, which raises no OnDamage, so the counter would show only a hit by
  // the bullet.
  target->SetCurrentHealth(0);
  tw.Step(2);
  EXPECT_FALSE(bullet);
  // Revived so that a bullet wrongly kept alive would find a valid target. The wait runs to about
  // 2.5 s, past the planned arrival at 2 s.
  target->SetCurrentHealth(10);
  tw.StepSeconds(2);
  EXPECT_EQ(damaged, 0);
  EXPECT_EQ(target->CurrentHealth(), 10);
}

TEST_F(Bullets, TargetDestroyedDuringTheFlightEndsIt) {
  MakeSpawner(5);
  DamageableController* target = MakeTarget(10);
  spawner->ReleaseProjectiles({target}, 2);
  engine::Ref<engine::Object> bullet = Flying().at(0);
  tw.StepSeconds(0.5f);
  // Here the target object itself disappears, so the bullet has to notice a dead reference and not
  // a health of zero.
  engine::Destroy(&target->sceneObject());
  tw.Step(3);
  EXPECT_FALSE(bullet);
}

TEST_F(Bullets, DestroyedOneNeverCompletesEvenInItsLastFrame) {
  MakeSpawner(5);
  DamageableController* target = MakeTarget(10);
  spawner->ReleaseProjectiles({target}, 2);
  BulletController* bullet = Flying().at(0);
  int hits = 0;
  bullet->OnTargetHit.Add([&](engine::Object*, const TargetHitEventArgs&) { ++hits; });
  tw.StepSeconds(1.99f);
  // Its flight ends in the next frame's tween phase, before its destruction.
  engine::Destroy(&bullet->sceneObject());
  tw.Step();
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(target->CurrentHealth(), 10);
}

TEST_F(Bullets, SecondLaunchEndsTheFirstLaunchsFlight) {
  MakeSpawner(5);
  DamageableController* far = MakeTarget(20);
  DamageableController* near = MakeTarget(5);
  // The far flight would take 20 / 5 = 4 s. The waits add up to 5.5 s, so unchanged health there
  // means the first bullet was ended, while the near target is hit after 1 s.
  spawner->ReleaseProjectiles({far}, 2);
  tw.StepSeconds(0.5f);
  spawner->ReleaseProjectiles({near}, 2);
  tw.StepSeconds(5);
  EXPECT_EQ(far->CurrentHealth(), 10);
  EXPECT_EQ(near->CurrentHealth(), 8);
}

TEST_F(Bullets, DisabledSpawnerStopsListeningAndTakesItsBullets) {
  MakeSpawner(5);
  DamageableController* target = MakeTarget(10);
  spawner->ReleaseProjectiles({target}, 2);
  engine::Ref<BulletController> bullet = Flying().at(0);
  spawner->SetEnabled(false);
  ASSERT_TRUE(bullet) << "destruction waits for the end of the frame";
  // The handler has to be gone already, because the bullet lives on until the end of the frame and
  // could still report a hit.
  EXPECT_EQ(bullet->OnTargetHit.listenerCount(), 0u);
  // Longer than the 2 s flight, so a bullet that survived would have arrived.
  tw.StepSeconds(3);
  EXPECT_FALSE(bullet);
  EXPECT_EQ(target->CurrentHealth(), 10);
}

TEST_F(Bullets, DestroyedSpawnerIsNeverCalledByItsBullets) {
  MakeSpawner(5);
  DamageableController* target = MakeTarget(10);
  spawner->ReleaseProjectiles({target}, 2);
  engine::Ref<BulletController> bullet = Flying().at(0);
  // Unlike the disabled case, the spawner is gone altogether, so a handler left on the bullet
  // would call into a destroyed object.
  engine::Destroy(&spawner->sceneObject());
  tw.StepSeconds(3);
  EXPECT_FALSE(bullet);
  EXPECT_EQ(target->CurrentHealth(), 10);
}

TEST_F(Bullets, TurnAlongTheirFlightAndKeepTheirHeadingWhileStill) {
  MakeSpawner(5);
  DamageableController* target = MakeTarget(10);
  // Moved off the z axis so that the flight runs along x. A bullet that kept its default heading
  // would still face +z and fail the last check.
  target->transform().SetPosition({10, 0, 0});
  spawner->ReleaseProjectiles({target}, 2);
  BulletController* bullet = Flying().at(0);
  // A roll that no flight direction would produce, so any turn made in the first step shows as a
  // change of angle.
  const engine::Quaternion tilted = engine::Quaternion::Euler(0, 0, 30);
  bullet->transform().SetRotation(tilted);
  tw.Step();
  EXPECT_LT(engine::Quaternion::Angle(bullet->transform().rotation(), tilted), 0.01f)
      << "the flight has not moved it yet at the first physics step";
  tw.Step(3);
  // A dot product of 1 between unit vectors means the same direction, so the bullet's nose points
  // along +x. Its roll is not checked.
  EXPECT_NEAR(engine::Vector3::Dot(bullet->transform().forward(), engine::Vector3::right()), 1, 1e-3f);
}

}  // namespace
