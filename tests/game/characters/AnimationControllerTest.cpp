// Animation controllers: the clips' receivers raise the code events (the
// fighter's its own and then the base's), attack clips are replaced through
// the override controller by name and index, and the ragdoll switch.
#include <gtest/gtest.h>

#include <ostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/LogCapture.h"
#include "engine/scene/Transform.h"
#include "game/characters/AICharacterAnimationController.h"
#include "game/characters/CharacterAnimationController.h"
#include "game/characters/FighterAnimationController.h"
#include "game/characters/RagdollController.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Sends animation events to the controllers on a model and checks what their listeners hear, which
// clips are replaced and what the ragdoll switch does. Model wakes an animator and a controller
// together; a test then subscribes and either sends the receiver's name as a message or lets a
// clip run. The parsed controller idles until the Attack trigger, which starts a 0.5 second clip
// with an AttackHit event at 0.25. Attack0 and Attack2 belong to no state and serve as targets for
// overrides by index. RagdollSwitch builds its own model, with two bodies below it.
std::shared_ptr<AnimatorController> AttackController() {
  LoadErrors errors;
  auto c = AnimatorController::Parse(nlohmann::json::parse(R"({
    "parameters": [{"name": "Attack", "type": "Trigger"}],
    "clips": [{"name": "Idle", "length": 1, "loop": true},
              {"name": "Attack", "length": 0.5, "events": [{"time": 0.25, "function": "AttackHit"}]},
              {"name": "Attack0", "length": 0.5}, {"name": "Attack2", "length": 0.5}],
    "defaultState": "Idle",
    "states": [{"name": "Idle", "clip": "Idle"},
               {"name": "Attack", "clip": "Attack", "transitions": [{"to": "Idle", "hasExitTime": true}]}],
    "anyStateTransitions": [{"to": "Attack", "conditions": [{"parameter": "Attack", "mode": "If"}]}]
  })"), "Test", errors);
  // A parse error fails the test but does not stop it, so the controller is returned either way.
  EXPECT_TRUE(errors.empty());
  return c;
}

// Just the name is filled in; the tests recognise the clip by its address.
AnimationClipRef Clip(const std::string& name) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  return clip;
}

// A model with an animator playing the attack controller, and the animation
// controller of type T, all coming to life together.
template <class T>
T* Model(SceneObject*& model) {
  // Writes to the caller's variable, since the tests later send messages to this object and not to
  // the controller that is returned.
  model = SceneObject::Create("Model");
  model->SetActive(false);
  // The animator gets its controller while the model is inactive, so it is already there when the
  // animation controller of type T wakes.
  model->AddComponent<Animator>()->controller = AttackController();
  T* controller = model->AddComponent<T>();
  model->SetActive(true);
  return controller;
}

// The base is a parameter so that plain and parameterised tests can share the same world and
// model.
template <class Base = ::testing::Test>
class ModelTest : public Base {
 protected:
  testing_support::TestWorld tw;
  SceneObject* model = nullptr;
};

using BaseEvent = EventHandler<> CharacterAnimationControllerBase::*;
using FighterEvent = EventHandler<> FighterAnimationController::*;

// Pairs a message name with two handlers, because the fighter has an event of its own beside the
// base one of the same name. A single member pointer could not reach both.
struct Receiver {
  const char* name;
  BaseEvent baseEvent;
  FighterEvent fighterEvent;
};
void PrintTo(const Receiver& c, std::ostream* os) { *os << c.name; }

// The names are sent as messages as they stand, so each must equal the name of the receiver.
const Receiver kReceivers[] = {
    {"AttackBegin", &CharacterAnimationControllerBase::OnAttackBegin, &FighterAnimationController::OnAttackBegin},
    {"AttackHit", &CharacterAnimationControllerBase::OnAttackHit, &FighterAnimationController::OnAttackHit},
    {"AttackDone", &CharacterAnimationControllerBase::OnAttackDone, &FighterAnimationController::OnAttackDone},
    {"SpawnProjectiles", &CharacterAnimationControllerBase::OnSpawnProjectiles,
     &FighterAnimationController::OnSpawnProjectiles},
    {"LaunchProjectiles", &CharacterAnimationControllerBase::OnLaunchProjectiles,
     &FighterAnimationController::OnLaunchProjectiles},
};

class Receivers : public ModelTest<::testing::TestWithParam<Receiver>> {};

// Clip events call receivers by name on the model's components.
TEST_P(Receivers, RaiseTheirEventWithTheControllerAsSender) {
  auto* c = Model<AICharacterAnimationController>(model);
  std::vector<Object*> senders;
  (c->*GetParam().baseEvent).Add([&](Object* sender, const EventArgs&) { senders.push_back(sender); });
  EXPECT_TRUE(model->SendMessage(GetParam().name));
  // The list holds exactly one entry, so this checks both who sent the event and that it was
  // raised once.
  EXPECT_EQ(senders, std::vector<Object*>{c});
}

TEST_P(Receivers, OfAFighterRaiseItsOwnEventThenTheBaseOne) {
  auto* f = Model<FighterAnimationController>(model);
  std::vector<std::string> heard;
  (f->*GetParam().fighterEvent).Add([&](Object*, const EventArgs&) { heard.push_back("fighter"); });
  // Both listeners sit on the same object. Going through the base type makes it plain that the
  // second one hears the base's handler and not the fighter's.
  AICharacterAnimationController* asBase = f;
  (asBase->*GetParam().baseEvent).Add([&](Object*, const EventArgs&) { heard.push_back("base"); });
  EXPECT_TRUE(model->SendMessage(GetParam().name));
  // The order matters as well as the content: the fighter's own listeners run before those of the
  // base.
  EXPECT_EQ(heard, (std::vector<std::string>{"fighter", "base"}));
}

INSTANTIATE_TEST_SUITE_P(Each, Receivers, ::testing::ValuesIn(kReceivers),
                         testing_support::ByName());

using Effects = ModelTest<>;

TEST_F(Effects, PlayFXDeliversTheIndexAndAFighterUsesTheBaseEvent) {
  auto* f = Model<FighterAnimationController>(model);
  std::vector<int> indices;
  f->OnPlayFx.Add([&](Object*, const PlayFxEventArgs& e) { indices.push_back(e.index); });
  // The number travels as the message's argument and must arrive unchanged in the event's index.
  EXPECT_TRUE(model->SendMessage("PlayFX", 3));
  EXPECT_EQ(indices, std::vector<int>{3});
}

TEST_F(Effects, AClipEventPlayedByTheAnimatorReachesTheListeners) {
  auto* c = Model<AICharacterAnimationController>(model);
  int hits = 0;
  c->OnAttackHit.Add([&](Object*, const EventArgs&) { ++hits; });
  c->Animator()->SetTrigger("Attack");
  // Long enough to pass the event at 0.25 seconds and the end of the clip at 0.5, so a clip that
  // started over or an event raised twice at the end would have a chance to show.
  tw.StepSeconds(0.6f);
  EXPECT_EQ(hits, 1);
}

struct Override {
  const char* name;
  int index;  // -1: the form without an index
  // The clip expected to be replaced: "Attack" alone without an index, otherwise "Attack" followed
  // by the number.
  const char* original;
};
void PrintTo(const Override& c, std::ostream* os) { *os << c.name; }

class AttackClipOverrides : public ModelTest<::testing::TestWithParam<Override>> {};

TEST_P(AttackClipOverrides, ReplaceTheClipOfThatName) {
  auto* c = Model<CharacterAnimationController>(model);
  // A fatal check, because the pointer is dereferenced further down.
  ASSERT_NE(c->animatorOverrideController, nullptr);
  EXPECT_EQ(c->Animator()->runtimeAnimatorController(), c->animatorOverrideController)
      << "the animator plays through the override controller";
  AnimationClipRef clip = Clip("Swing");
  if (GetParam().index < 0) c->OverrideAttackClip(clip);
  else c->OverrideAttackClip(GetParam().index, clip);
  const AnimatorOverrideController& o = *c->animatorOverrideController;
  // Compares addresses, so the very clip that was passed in must come back and not one that merely
  // has its name.
  EXPECT_EQ(o.GetClip(GetParam().original), clip.get());
  EXPECT_EQ(o.overridesCount(), 1u) << "no other clip is touched";
}

// Zero is an index like the others and must give "Attack0", not the bare "Attack". Two works
// although the controller has no "Attack1", so the numbers need not be consecutive.
INSTANTIATE_TEST_SUITE_P(Forms, AttackClipOverrides,
                         ::testing::Values(Override{"ByName", -1, "Attack"}, Override{"IndexZero", 0, "Attack0"},
                                           Override{"IndexTwo", 2, "Attack2"}),
                         testing_support::ByName());

TEST_F(Effects, AnOverrideOfAClipTheControllerLacksWarnsAndChangesNothing) {
  auto* c = Model<CharacterAnimationController>(model);
  LogCapture log;
  // Index 7 asks for "Attack7", which is not among the parsed clips. The name appears in quotes in
  // the warning, and no entry may be left behind.
  c->OverrideAttackClip(7, Clip("Swing"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Attack7\""));
  EXPECT_EQ(c->animatorOverrideController->overridesCount(), 0u);
}

TEST_F(Effects, WithoutAnOverrideControllerTheOverrideWarnsAndChangesNothing) {
  auto* c = Model<AICharacterAnimationController>(model);
  // Kept so that the end of the test can show the animator still plays the same controller.
  auto before = c->Animator()->runtimeAnimatorController();
  LogCapture log;
  c->OverrideAttackClip(Clip("Swing"));
  c->OverrideAttackClip(2, Clip("Swing"));
  // One warning for each form, with and without an index.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no override controller"));
  EXPECT_EQ(c->animatorOverrideController, nullptr);
  EXPECT_EQ(c->Animator()->runtimeAnimatorController(), before);
}

class RagdollSwitch : public ModelTest<> {
 protected:
  std::vector<Rigidbody*> bodies;
  std::vector<Collider*> colliders;

  // The parts hang below the inactive model before they get their bodies and colliders, and the
  // ragdoll controller joins them before activation. Everything it has to switch is therefore in
  // place when the model wakes.
  CharacterAnimationControllerBase* WithRagdoll() {
    model = SceneObject::Create("Model");
    model->SetActive(false);
    model->AddComponent<Animator>()->controller = AttackController();
    for (const char* part : {"Hips", "Head"}) {
      SceneObject* p = SceneObject::Create(part);
      p->transform().SetParent(&model->transform(), false);
      bodies.push_back(p->AddComponent<Rigidbody>());
      colliders.push_back(p->AddComponent<BoxCollider>());
    }
    model->AddComponent<RagdollController>();
    auto* c = model->AddComponent<AICharacterAnimationController>();
    model->SetActive(true);
    return c;
  }
};

TEST_F(RagdollSwitch, EnableStopsTheAnimatorAndFreesTheBodiesAndDisableUndoesBoth) {
  auto* c = WithRagdoll();
  // As a death clip's event calls it.
  EXPECT_TRUE(model->SendMessage("EnableRagdoll"));
  // The animator has to be off while physics moves the parts, since it would otherwise keep
  // writing its own poses over them.
  EXPECT_FALSE(c->Animator()->enabled());
  for (Rigidbody* b : bodies) EXPECT_FALSE(b->isKinematic);
  for (Collider* col : colliders) EXPECT_TRUE(col->enabled());
  // Brings back all three at once: the animator runs, the bodies are kinematic again and follow
  // it, and their colliders are off.
  c->DisableRagdoll();
  EXPECT_TRUE(c->Animator()->enabled());
  for (Rigidbody* b : bodies) EXPECT_TRUE(b->isKinematic);
  for (Collider* col : colliders) EXPECT_FALSE(col->enabled());
}

TEST_F(RagdollSwitch, WithoutARagdollOnlyTheAnimatorIsSwitched) {
  auto* c = Model<AICharacterAnimationController>(model);
  // There is no ragdoll controller on this model, so both calls must cope with its absence and
  // still switch the animator.
  c->EnableRagdoll();
  EXPECT_FALSE(c->Animator()->enabled());
  c->DisableRagdoll();
  EXPECT_TRUE(c->Animator()->enabled());
}

}  // namespace
