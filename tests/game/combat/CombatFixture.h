/*
 * Builds complete fighters for combat cases, so that sensors, animation, attack and health work on
 * each other as in play. Make assembles everything under an inactive root and switches it on last,
 * so the components start with their references and numbers set. Contacts are reported while the
 * world steps, so a case makes its fighters, calls Settle and then reads target lists or attacks.
 * Ranged fighters of one case share a single inactive bullet template.
 */
#pragma once
// Fighters made of the real parts: health with a body sensor, detection and
// range sensors on a kinematic body, a turned model with an animator playing
// the end-game fighter controller, a fighter and an attack.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/data/AssetDatabase.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/characters/CharacterTriggerController.h"
#include "game/characters/FighterAnimationController.h"
#include "game/combat/AttackMeleeController.h"
#include "game/combat/AttackRangedController.h"
#include "game/combat/BulletController.h"
#include "game/combat/DamageableController.h"
#include "game/combat/FighterController.h"
#include "game/combat/ProjectileBulletSpawner.h"
#include "tests/support/TestWorld.h"

namespace combat_test {

// None gives a fighter without an attack component, for passive targets or for cases that add
// their own attack.
enum class Kind { Melee, Ranged, None };

// A plain bundle of borrowed pointers into the scene; copying it copies no objects, and the
// pointers go stale when the root is destroyed. attack is null for Kind::None, and spawner is set
// only for Kind::Ranged.
struct Fighter {
  engine::SceneObject* root = nullptr;
  engine::Transform* model = nullptr;
  DamageableController* health = nullptr;
  FighterController* fighter = nullptr;
  AttackController* attack = nullptr;
  FighterAnimationController* animation = nullptr;
  CharacterTriggerController* body = nullptr;
  CharacterTriggerController* detect = nullptr;
  CharacterTriggerController* range = nullptr;
  ProjectileBulletSpawner* spawner = nullptr;
};

class CombatScene : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  engine::SceneObject* bulletTemplate = nullptr;

  static CharacterTriggerController* Sensor(engine::World& world, engine::SceneObject* parent, const char* name,
                                            CharacterTriggerType type, float radius) {
    auto* o = world.CreateObject(name, &parent->transform());
    auto* sphere = o->AddComponent<engine::SphereCollider>();
    sphere->radius = radius;
    // The sensors share one centre height, so between fighters on the ground the distance between
    // spheres equals the distance between their positions.
    sphere->center = {0, 1, 0};
    sphere->isTrigger = true;
    auto* s = o->AddComponent<CharacterTriggerController>();
    s->triggerType = type;
    return s;
  }

  // Faces +z unless turned; the attack is on the fighter's own object.
  Fighter Make(const std::string& name, bool friendly, engine::Vector3 at, Kind kind = Kind::Melee, int health = 10,
               int priority = 0) {
    Fighter f;
    f.root = engine::SceneObject::Create(name);
    // Keeps the components from starting before they are wired together below.
    f.root->SetActive(false);
    // Placed before activation, so the sensors never touch anything at the origin on the way.
    f.root->transform().SetPosition(at);
    auto* body = f.root->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    f.model = &tw.world.CreateObject("Model", &f.root->transform())->transform();
    // The figure hangs under the model and the sensors under the root, so turning the model
    // changes the facing and leaves the sensors where they are.
    auto* anim = tw.world.CreateObject("Figure", f.model);
    auto* animator = anim->AddComponent<engine::Animator>();
    animator->controller = engine::AnimatorControllerLibrary::Load("EndGameFighter");
    f.animation = anim->AddComponent<FighterAnimationController>();
    f.body = Sensor(tw.world, f.root, "Body", CharacterTriggerType::Body, 0.5f);
    // This radius of 1 and the one for the range are only starting values. The working sizes, 12
    // and 6, are given to the fighter below.
    f.detect = Sensor(tw.world, f.root, "Detect", CharacterTriggerType::Detect, 1);
    f.range = Sensor(tw.world, f.root, "Range", CharacterTriggerType::Range, 1);
    f.health = f.root->AddComponent<DamageableController>();
    f.health->health = health;
    f.health->friendly = friendly;
    f.health->priority = priority;
    f.health->bodyTrigger = f.body;
    f.fighter = f.root->AddComponent<FighterController>();
    f.fighter->animation = f.animation;
    f.fighter->detectTrigger = f.detect;
    f.fighter->rangeTrigger = f.range;
    f.fighter->detectRadius = 12;
    f.fighter->rangeRadius = 6;
    if (kind == Kind::Melee) {
      f.attack = f.root->AddComponent<AttackMeleeController>();
    } else if (kind == Kind::Ranged) {
      auto* ranged = f.root->AddComponent<AttackRangedController>();
      f.spawner = f.root->AddComponent<ProjectileBulletSpawner>();
      f.spawner->projectilePrefab = BulletTemplate();
      ranged->projectileSpawner = f.spawner;
      f.attack = ranged;
    }
    // The settings shared by both kinds of attack. A damage of 3 against the default health of 10
    // leaves 7 after one hit and 4 after two.
    if (f.attack) {
      f.attack->rangeTrigger = f.range;
      f.attack->animationTrigger = "Attack";
      f.attack->damage = 3;
      f.fighter->attack = f.attack;
    }
    f.root->SetActive(true);
    return f;
  }

  // Created on first use and kept for the rest of the case. It stays inactive, so the template
  // itself never flies; its speed of 40 covers 4 units in 0.1 s.
  BulletController* BulletTemplate() {
    if (!bulletTemplate) {
      bulletTemplate = engine::SceneObject::Create("Bullet");
      bulletTemplate->SetActive(false);
      bulletTemplate->AddComponent<BulletController>()->speed = 40;
    }
    return bulletTemplate->GetComponent<BulletController>();
  }

  // Enough frames for the sensors to report and the fighters to choose.
  void Settle() { tw.Step(3); }
};

}  // namespace combat_test
