// Obstacles and shot blockers: what one pass costs the runner, and what a
// blocker swallows.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/arcade/InteractionActor.h"
#include "game/arcade/InteractionTrigger.h"
#include "engine/ui/Text.h"
#include "game/runner/ObstacleController.h"
#include "game/runner/ObstacleDamageLabel.h"
#include "game/runner/PowerController.h"
#include "game/runner/ProjectileBlocker.h"
#include "game/runner/RunnerProjectileController.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestWorld.h"

namespace {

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

  template <class T>
  T* Add(const char* name, engine::Transform* parent = nullptr) {
    engine::SceneObject* obj = engine::SceneObject::Create(name);
    if (parent) obj->transform().SetParent(parent, false);
    T* c = obj->AddComponent<T>();
    auto* trigger = obj->AddComponent<InteractionTrigger>();
    trigger->actorType = static_cast<InteractionActorType>(-1);
    trigger->controller = c;
    return c;
  }

  void Enter(engine::Component* c, InteractionActor& a) {
    c->GetComponent<InteractionTrigger>()->EnableInteraction(a);
    tw.Step(2);
  }
  void Leave(engine::Component* c, InteractionActor& a) {
    c->GetComponent<InteractionTrigger>()->DisableInteraction(a);
    tw.Step(2);
  }
};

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

TEST_F(ObstacleScene, InstaKillTakesAllPower) {
  power->power = 50;
  auto* bar = Add<ObstacleController>("Bar");
  bar->instaKill = true;
  Enter(bar, *runner);
  EXPECT_FLOAT_EQ(power->power, 0);
  EXPECT_FALSE(power->isAlive);
}

TEST_F(ObstacleScene, ActorWithoutPowerPassesUnharmed) {
  auto* wall = Add<ObstacleController>("Wall");
  auto* stranger = engine::SceneObject::Create("Stranger")->AddComponent<InteractionActor>();
  Enter(wall, *stranger);
  EXPECT_TRUE(stranger->sceneObject().activeSelf());
}

TEST_F(ObstacleScene, BlockerIsShownExactlyWhenUsed) {
  for (bool use : {false, true}) {
    engine::SceneObject* obj = engine::SceneObject::Create("Wall");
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
  shot->AddComponent<RunnerProjectileController>()->speed = 0;
  auto* shotActor = shot->AddComponent<InteractionActor>();
  shotActor->actorType = InteractionActorType::Bullet;
  engine::Ref<engine::SceneObject> shotRef = shot;
  Enter(blocker, *shotActor);
  EXPECT_FALSE(shotRef) << "the shot is used up";
  engine::Ref<engine::SceneObject> runnerRef = &runner->sceneObject();
  Enter(blocker, *runner);
  EXPECT_TRUE(runnerRef) << "the runner lives on";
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

INSTANTIATE_TEST_SUITE_P(Cases, ObstacleLabel,
                         ::testing::Values(LabelCase{"Whole", 4, false, "-4"}, LabelCase{"Fraction", 2.5f, false, "-2.5"},
                                           LabelCase{"InstaKill", 4, true, "KILL"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
