// Obstacles and shot blockers: what one pass costs the runner, and what a
// blocker swallows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Spawner.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/arcade/InteractionActor.h"
#include "game/arcade/InteractionTrigger.h"
#include "engine/ui/Text.h"
#include "game/runner/ObstacleController.h"
#include "game/runner/ObstacleDamageLabel.h"
#include "game/runner/ObstacleSpinner.h"
#include "game/runner/PowerController.h"
#include "game/runner/ProjectileBlocker.h"
#include "game/runner/RunnerProjectileController.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestWorld.h"

namespace {

// The power is on the root and the actor on a child, so each test also covers the search upward
// from the actor. OnDead is counted rather than flagged, because some tests care how often it is
// raised.
class ObstacleScene : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  InteractionActor* runner = nullptr;
  PowerController* power = nullptr;
  int deaths = 0;

  void SetUp() override {
    engine::SceneObject* root = engine::SceneObject::Create("Runner");
    power = root->AddComponent<PowerController>();
    power->OnDead.Add([this] { ++deaths; });
    // The actor sits on a child, as on the runner's body: power is found upward.
    engine::SceneObject* body = engine::SceneObject::Create("Body");
    body->transform().SetParent(&root->transform(), false);
    runner = body->AddComponent<InteractionActor>();
    runner->actorType = InteractionActorType::Player;
  }

  // The default parent is none, which leaves the object at the top of the scene. The trigger goes
  // on the same object as the component, where Enter() and Leave() look for it.
  template <class T>
  T* Add(const char* name, engine::Transform* parent = nullptr) {
    engine::SceneObject* obj = engine::SceneObject::Create(name);
    if (parent) obj->transform().SetParent(parent, false);
    T* c = obj->AddComponent<T>();
    auto* trigger = obj->AddComponent<InteractionTrigger>();
    // A cast of -1 sets all bits, so the trigger lets in the player, bullets and actors whose type
    // was left alone. Which of them are affected is then up to the controller under test.
    trigger->actorType = static_cast<InteractionActorType>(-1);
    trigger->controller = c;
    return c;
  }

  // Entry and exit are reported by hand, without physics, and two frames follow so that the
  // controller has acted by the time the caller checks.
  void Enter(engine::Component* c, InteractionActor& a) {
    c->GetComponent<InteractionTrigger>()->EnableInteraction(a);
    tw.Step(2);
  }
  void Leave(engine::Component* c, InteractionActor& a) {
    c->GetComponent<InteractionTrigger>()->DisableInteraction(a);
    tw.Step(2);
  }
};

// Entering takes 3 of the 10, and 30 more frames inside take nothing. Leaving has to end the pass,
// since the second entry must cost again: 7 - 3 = 4.
TEST_F(ObstacleScene, OnePassCostsDamageOnceHoweverLongTheRunnerStays) {
  power->power = 10;
  auto* wall = Add<ObstacleController>("Wall");
  wall->damage = 3;
  Enter(wall, *runner);
  tw.Step(30);
  EXPECT_FLOAT_EQ(power->power, 7);
  Leave(wall, *runner);
  Enter(wall, *runner);
  EXPECT_FLOAT_EQ(power->power, 4) << "a second pass costs again";
}

// Power stops at 0 when 3 is taken from 2. The second obstacle keeps its default damage and finds
// the power already empty, yet OnDead is raised again, so a listener must cope with more than one
// call.
TEST_F(ObstacleScene, EachObstacleThatEmptiesThePowerRaisesOnDead) {
  power->power = 2;
  auto* first = Add<ObstacleController>("First");
  first->damage = 3;
  auto* second = Add<ObstacleController>("Second");
  Enter(first, *runner);
  EXPECT_FLOAT_EQ(power->power, 0);
  EXPECT_EQ(deaths, 1);
  Enter(second, *runner);
  EXPECT_EQ(deaths, 2);
}

// The damage field is not set, so the fall from 50 to 0 comes from the instaKill flag.
TEST_F(ObstacleScene, InstaKillTakesAllPower) {
  power->power = 50;
  auto* bar = Add<ObstacleController>("Bar");
  bar->instaKill = true;
  Enter(bar, *runner);
  EXPECT_FLOAT_EQ(power->power, 0);
  EXPECT_FALSE(power->isAlive);
}

// There is no PowerController on the stranger or above it. The obstacle has to accept finding none
// and leave the actor alone.
TEST_F(ObstacleScene, ActorWithoutPowerPassesUnharmed) {
  auto* wall = Add<ObstacleController>("Wall");
  auto* stranger = engine::SceneObject::Create("Stranger")->AddComponent<InteractionActor>();
  Enter(wall, *stranger);
  EXPECT_TRUE(stranger->sceneObject().activeSelf());
}

TEST_F(ObstacleScene, BlockerIsShownExactlyWhenUsed) {
  for (bool use : {false, true}) {
    engine::SceneObject* obj = engine::SceneObject::Create("Wall");
    // The wall stays inactive until its flag is set and the shield hangs below it, so the
    // controller has both when it comes to life and can show or hide the shield accordingly.
    obj->SetActive(false);
    auto* wall = obj->AddComponent<ObstacleController>();
    wall->useBlocker = use;
    engine::SceneObject* shield = engine::SceneObject::Create("Shield");
    shield->transform().SetParent(&obj->transform(), false);
    shield->AddComponent<ProjectileBlocker>();
    obj->SetActive(true);
    tw.Step();
    EXPECT_EQ(shield->activeSelf(), use) << "useBlocker " << use;
  }
}

TEST_F(ObstacleScene, BlockerSwallowsShotsButNotTheRunner) {
  auto* blocker = Add<ProjectileBlocker>("Shield");
  engine::SceneObject* shot = engine::SceneObject::Create("Shot");
  // With no speed the shot stays where it is, so its end can be put down to the blocker and not to
  // its own flight.
  shot->AddComponent<RunnerProjectileController>()->speed = 0;
  auto* shotActor = shot->AddComponent<InteractionActor>();
  shotActor->actorType = InteractionActorType::Bullet;
  // A Ref reads as false once its object is destroyed. A raw pointer could not tell and would be
  // left dangling, so both the shot and the runner are watched through one.
  engine::Ref<engine::SceneObject> shotRef = shot;
  Enter(blocker, *shotActor);
  EXPECT_FALSE(shotRef) << "the shot is used up";
  engine::Ref<engine::SceneObject> runnerRef = &runner->sceneObject();
  Enter(blocker, *runner);
  EXPECT_TRUE(runnerRef) << "the runner lives on";
  // Taking in the runner must not keep the blocker occupied, or a shot arriving behind it would
  // get through.
  EXPECT_FALSE(blocker->IsInteracting()) << "the blocker is free for the next shot";
}

struct LabelCase {
  const char* name;
  float damage;
  bool instaKill;
  const char* shown;
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class ObstacleLabel : public ::testing::TestWithParam<LabelCase> {
 protected:
  testing_support::TestWorld tw;
};

// The wall is put together while inactive, so that the label has its obstacle, its text and the
// final damage before it writes anything.
TEST_P(ObstacleLabel, ShowsWhatAPassCosts) {
  const LabelCase& c = GetParam();
  engine::SceneObject* obj = engine::SceneObject::Create("Wall");
  obj->SetActive(false);
  auto* wall = obj->AddComponent<ObstacleController>();
  wall->damage = c.damage;
  wall->instaKill = c.instaKill;
  auto* label = obj->AddComponent<ObstacleDamageLabel>();
  label->obstacle = wall;
  label->text = obj->AddComponent<engine::Text>();
  obj->SetActive(true);
  tw.Step();
  EXPECT_EQ(label->text->text(), c.shown);
}

// The fraction is kept rather than rounded, as a gate's sum would be. In the last row the damage
// of 4 must not show, because an instant kill overrides it.
INSTANTIATE_TEST_SUITE_P(Cases, ObstacleLabel,
                         ::testing::Values(LabelCase{"Whole", 4, false, "-4"}, LabelCase{"Fraction", 2.5f, false, "-2.5"},
                                           LabelCase{"InstaKill", 4, true, "KILL"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A turning bar: its angle follows game time at the set speed and either way
// round, from the pose it was placed in, and it stays level however long it
// turns.
struct SpinCase {
  const char* name;
  float degreesPerSecond;
  float placedYaw;
  int frames;
  float expectedYaw;  // within [0, 360)
};

class SpinningBar : public ::testing::TestWithParam<SpinCase> {
 protected:
  testing_support::TestWorld tw;
};

// The checks cover tilt and angle apart from each other, since small errors in a rotation built up
// frame by frame could lean the bar while its yaw still looked right.
TEST_P(SpinningBar, TurnsAboutItsUprightAtItsSpeed) {
  const SpinCase& c = GetParam();
  engine::SceneObject* bar = engine::SceneObject::Create("Bar");
  bar->transform().SetLocalRotation(engine::Quaternion::Euler(0, c.placedYaw, 0));
  bar->AddComponent<ObstacleSpinner>()->degreesPerSecond = c.degreesPerSecond;
  tw.Step(c.frames);
  const engine::Vector3 up = bar->transform().up();
  EXPECT_NEAR(up.y, 1, 1e-4f) << "the bar tilted";
  float yaw = bar->transform().eulerAngles().y;
  // Adding a full turn first brings a slightly negative yaw into range, because fmod keeps the
  // sign of its argument.
  yaw = std::fmod(yaw + 360.0f, 360.0f);
  // The distance is taken the shorter way round the circle. A yaw of 359.8 against an expected 0.1
  // differs by 359.7 as plain numbers but by 0.3 degrees in truth.
  EXPECT_NEAR(std::min(std::fabs(yaw - c.expectedYaw), 360 - std::fabs(yaw - c.expectedYaw)), 0, 0.5f);
}

// Sixty frames make a second. The third row turns 120 degrees a second for half a second, 60
// degrees on top of the placed 30. The last turns 500 * 60 = 30000 degrees, which leaves 120 after
// whole turns, so it ends at 45 + 120 = 165.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpinningBar,
    ::testing::Values(SpinCase{"QuarterTurn", 90, 0, 60, 90}, SpinCase{"OtherWayRound", -90, 0, 60, 270},
                      SpinCase{"FromItsPlacedPose", 120, 30, 30, 90},
                      SpinCase{"ManyTurnsStayLevel", 500, 45, 60 * 60, 45 + 500 * 60 % 360}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpinningBarTime, StandsStillWhileTheGameIsPaused) {
  testing_support::TestWorld tw;
  auto* spinner = engine::SceneObject::Create("Bar")->AddComponent<ObstacleSpinner>();
  tw.Step(10);
  const float angle = spinner->Angle();
  // The frames still run at time scale 0, so a spinner that counted frames instead of game time
  // would move on. The scale is global and is set back to 1 before the check.
  engine::Time::SetTimeScale(0);
  tw.Step(30);
  engine::Time::SetTimeScale(1);
  EXPECT_FLOAT_EQ(spinner->Angle(), angle);
}

// The shipped bar, turning beside a runner that stands still: only its sweeps
// cost power, each one once, and a runner beside the circle it sweeps is
// never touched.
struct SweepCase {
  // `distance` puts the runner to the side of the resting bar, so unless it stands at the axis the
  // bar is clear of it at the start and again at the end of the turn.
  const char* name;
  float distance;  // from the bar's axis, across the bar's rest direction
  float lost;      // in three seconds, one full turn at 120 degrees a second
};

class ShippedSpinningBar : public ::testing::TestWithParam<SweepCase> {
 protected:
  testing_support::TestWorld tw;
};

// Unlike the tests above, nothing is reported to a trigger here: the shipped template's own
// colliders have to meet the runner's box as the bar turns.
TEST_P(ShippedSpinningBar, CostsPowerOncePerSweepThroughTheRunner) {
  const SweepCase& c = GetParam();
  engine::SceneObject* copy =
      engine::Spawn(*engine::AssetDatabase::Get().LoadTemplate("templates/levels/parts/SpinningBar.json"));
  ASSERT_TRUE(copy);
  auto* bar = copy->GetComponentInChildren<ObstacleController>();
  ASSERT_TRUE(bar && bar->GetComponent<ObstacleSpinner>());
  // The expected losses are multiples of this damage, so a change to the template stops the test
  // here instead of showing up as a wrong number of sweeps.
  ASSERT_FLOAT_EQ(bar->damage, 5);
  engine::SceneObject* root = engine::SceneObject::Create("Runner");
  root->transform().SetPosition({0, 0, c.distance});
  auto* power = root->AddComponent<PowerController>();
  power->power = 100;
  engine::SceneObject* body = engine::SceneObject::Create("Body");
  body->SetLayer(engine::LayerMask::NameToLayer("Player"));
  body->transform().SetParent(&root->transform(), false);
  body->AddComponent<InteractionActor>()->actorType = InteractionActorType::Player;
  auto* rb = body->AddComponent<engine::Rigidbody>();
  // A kinematic body without gravity neither falls nor gets pushed, so the runner keeps its
  // distance for the whole turn.
  rb->isKinematic = true;
  rb->useGravity = false;
  auto* box = body->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  // The box is 2 high with its centre at 1, so it stands on the ground. It reaches 0.4 to either
  // side, which puts its near edge at 2.0 when the runner stands 2.4 from the axis.
  box->center = {0, 1, 0};
  box->size = {0.8f, 2, 0.8f};
  // 180 frames are three seconds, one full turn. At 1.2 from the axis each half of the bar goes
  // through the runner once, two passes of 5. At the axis the bar does not leave the runner, so it
  // stays a single pass.
  tw.Step(180);
  EXPECT_FLOAT_EQ(100 - power->power, c.lost);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShippedSpinningBar,
                         ::testing::Values(SweepCase{"BesideItsCircle", 2.4f, 0},
                                           SweepCase{"InItsCircleBothEndsSweepThrough", 1.2f, 10},
                                           SweepCase{"AtItsAxisOnePassThatNeverEnds", 0, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
