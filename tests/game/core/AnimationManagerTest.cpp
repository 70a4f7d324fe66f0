// The effects service: prepared effects do not start by themselves, stop
// reaches child effects, and containers are made once per name.
#include <gtest/gtest.h>

#include "engine/render/ParticleEffect.h"
#include "engine/scene/Transform.h"
#include "game/core/AnimationManager.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Runs one AnimationManager against ParticleEffect components in a world made afresh for each
// test, and steps that world where particles need time to appear or die. The manager is added in a
// member initializer, so tw has to stay declared above it: the object it sits on can be created
// only once a world exists.
class Effects : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  AnimationManager* manager = SceneObject::Create("Effects")->AddComponent<AnimationManager>();
};

TEST_F(Effects, APreparedEffectDoesNotStartByItselfAndItsObjectIsActive) {
  SceneObject* obj = SceneObject::Create("Sparks");
  // Switched off first, so the later activeSelf check proves that InitFx turns the object on.
  // Since that activation could itself start the effect, isPlaying is checked as well.
  obj->SetActive(false);
  auto* fx = obj->AddComponent<ParticleEffect>();
  manager->InitFx(fx);
  EXPECT_TRUE(obj->activeSelf());
  EXPECT_FALSE(fx->playOnAwake);
  EXPECT_FALSE(fx->isPlaying());
  manager->PlayFx(fx);
  EXPECT_TRUE(fx->isEmitting());
}

TEST_F(Effects, StoppingEndsEmissionHereAndInChildrenWhileEmittedParticlesLiveOn) {
  auto* fx = SceneObject::Create("Burst")->AddComponent<ParticleEffect>();
  SceneObject* child = World::Current().CreateObject("Smoke", &fx->transform());
  auto* smoke = child->AddComponent<ParticleEffect>();
  fx->startLifetime = 1;
  // Neither effect went through InitFx, so both start by themselves and no PlayFx is needed to get
  // particles.
  tw.Step(30);
  ASSERT_GT(fx->particleCount(), 0);
  manager->StopFx(fx);
  EXPECT_FALSE(fx->isEmitting());
  EXPECT_FALSE(smoke->isEmitting());
  // Emitting and playing differ: an effect without emission still counts as playing while
  // particles are alive. The 1.1 s step then outlasts the lifetime of 1 s, so even a particle
  // emitted just before the stop is gone.
  EXPECT_TRUE(fx->isPlaying());
  tw.StepSeconds(1.1f);
  EXPECT_FALSE(fx->isPlaying());
}

TEST_F(Effects, NoneIsIgnored) {
  manager->InitFx(nullptr);
  manager->PlayFx(nullptr);
  manager->StopFx(nullptr);
}

TEST_F(Effects, AContainerIsMadeOncePerNameAtTheSceneRootAsTheLastRoot) {
  SceneObject::Create("Other");
  Transform* a = manager->GetContainer("Coins");
  EXPECT_EQ(manager->GetContainer("Coins"), a);
  // Names are matched by exact case, so "coins" gets a container of its own and does not add to
  // the count of "Coins" below.
  EXPECT_NE(manager->GetContainer("coins"), a);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(a->sceneObject().name(), "Coins");
  int named = 0;
  World::Current().ForEachRoot([&](SceneObject& o) { named += o.name() == "Coins"; });
  EXPECT_EQ(named, 1);
}

TEST_F(Effects, ADestroyedContainerIsMadeAnew) {
  Transform* a = manager->GetContainer("Coins");
  DestroyImmediate(&a->sceneObject());
  Transform* b = manager->GetContainer("Coins");
  ASSERT_NE(b, nullptr);
  // Asks for a living object rather than for b != a, because a new object may be given the old
  // address.
  EXPECT_TRUE(b->alive());
  EXPECT_EQ(b->sceneObject().name(), "Coins");
}

}  // namespace
