#pragma once
// The smallest AI character: a root with a model child, the given motors
// and an AICharacterController (or a type derived from it) whose motor list
// holds the listed motors. Components come to life together when the root
// is activated, as they do when a level is loaded.
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/characters/AICharacterController.h"
#include "tests/game/characters/TestMotor.h"
#include "tests/support/TestWorld.h"

class CharacterFixture {
 public:
  testing_support::TestWorld tw;
  engine::SceneObject* root = nullptr;
  engine::SceneObject* model = nullptr;

  // Builds the root inactive; call Activate() once the components are set.
  void Build() {
    root = engine::SceneObject::Create("Character");
    root->SetActive(false);
    model = engine::SceneObject::Create("Model");
    model->transform().SetParent(&root->transform(), false);
  }
  template <class Controller = AICharacterController>
  Controller* AddController(const std::vector<CharacterMotor*>& listed) {
    auto* c = root->AddComponent<Controller>();
    c->character = &model->transform();
    for (CharacterMotor* m : listed) c->motors.emplace_back(m);
    return c;
  }
  void Activate() { root->SetActive(true); }
};
