#pragma once
// Characters with the real motors: a root with the motor's parts and an
// AICharacterController, a model child with an animator that has the
// "Speed" parameter, on a 40 × 40 floor that is both navigation data and a
// physics box.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/data/LoadError.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "game/characters/AICharacterAnimationController.h"
#include "tests/game/characters/CharacterFixture.h"
#include "tests/support/RunnerLevelNav.h"

#include <nlohmann/json.hpp>

class MotorFixture : public CharacterFixture {
 public:
  AICharacterController* controller = nullptr;
  engine::Animator* animator = nullptr;

  void Floor() {
    engine::NavMesh::AddNavMeshData(testing_support::BakeLevelNav(
        {testing_support::NavSource(engine::PrimitiveType::Plane, {0, 0, 0}, {4, 1, 4})}));
    engine::SceneObject* ground = engine::SceneObject::Create("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    auto* box = ground->AddComponent<engine::BoxCollider>();
    box->size = {40, 1, 40};
    box->SetEnabled(false);
    box->SetEnabled(true);
  }

  // The character root at `at`, inactive: add the motor's parts, then Finish.
  void Begin(const engine::Vector3& at) {
    Build();
    root->transform().SetPosition(at);
    engine::LoadErrors errors;
    auto c = engine::AnimatorController::Parse(nlohmann::json::parse(R"({
      "parameters": [{"name": "Speed", "type": "Float"}],
      "clips": [{"name": "Idle", "length": 1, "loop": true}],
      "defaultState": "Idle", "states": [{"name": "Idle", "clip": "Idle"}]})"),
                                               "Motor", errors);
    animator = model->AddComponent<engine::Animator>();
    animator->controller = c;
  }
  template <class Motor>
  Motor* Finish(float moveSpeed = 4, float rotationSpeed = 10) {
    auto* animation = model->AddComponent<AICharacterAnimationController>();
    auto* motor = root->AddComponent<Motor>();
    controller = AddController({motor});
    controller->animation = animation;
    controller->moveSpeed = moveSpeed;
    controller->rotationSpeed = rotationSpeed;
    Activate();
    return motor;
  }
  engine::Vector3 ModelForward() const { return model->transform().forward(); }
};
