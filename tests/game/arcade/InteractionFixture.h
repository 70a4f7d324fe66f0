#pragma once
// A trigger volume with a recording controller, and actors that walk in and
// out of it through the physics world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "game/arcade/InteractionActor.h"
#include "game/arcade/InteractionController.h"
#include "game/arcade/InteractionTrigger.h"
#include "tests/support/TestWorld.h"

namespace arcade_test {

// Logs every handler with the frame it ran in.
class RecordingController : public InteractionController {
 public:
  std::vector<std::string> log;
  bool refuse = false;
  void Note(const char* what) { log.push_back(std::to_string(engine::World::Current().time().frameCount) + " " + what); }
  bool IsInteractable() override { return !refuse && InteractionController::IsInteractable(); }
  void OnInteractionFailed() override { Note("Failed"); }
  void OnInteractionBegin() override { Note("Begin"); InteractionController::OnInteractionBegin(); }
  void OnInteractionTransitionIn() override { Note("TransitionIn"); InteractionController::OnInteractionTransitionIn(); }
  // Set to leave the interaction by its transition out, as a timed one does.
  bool transitionOut = false;
  void OnInteraction() override {
    Note("Interaction");
    if (transitionOut) interactionState = InteractionState::TransitionOut;
  }
  void OnInteractionTransitionOut() override {
    Note("TransitionOut");
    InteractionController::OnInteractionTransitionOut();
  }
  void OnInteractionEnd() override { Note("End"); InteractionController::OnInteractionEnd(); }
};

class InteractionTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;  // one physics step per frame
  testing_support::TestWorld tw;
  engine::SceneObject* volume = engine::SceneObject::Create("Volume");
  InteractionTrigger* trigger = nullptr;
  RecordingController* controller = nullptr;
  int enters = 0, exits = 0;

  void SetUp() override {
    auto* box = volume->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = engine::Vector3(2, 2, 2);
    controller = volume->AddComponent<RecordingController>();
    trigger = volume->AddComponent<InteractionTrigger>();
    trigger->controller = controller;
    trigger->OnEnter.Add([this](engine::Object*, const engine::EventArgs&) { ++enters; });
    trigger->OnExit.Add([this](engine::Object*, const engine::EventArgs&) { ++exits; });
  }

  // An actor far outside the volume, with a kinematic body so contacts are reported.
  InteractionActor* MakeActor(const std::string& name, InteractionActorType type = InteractionActorType::Player,
                              int colliders = 1) {
    engine::SceneObject* obj = engine::SceneObject::Create(name);
    obj->transform().SetPosition(engine::Vector3(100, 0, 0));
    auto* body = obj->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    obj->AddComponent<engine::BoxCollider>()->size = engine::Vector3(0.5f, 0.5f, 0.5f);
    for (int i = 1; i < colliders; ++i) {
      engine::SceneObject* part = tw.world.CreateObject(name + " part", &obj->transform());
      part->AddComponent<engine::BoxCollider>()->size = engine::Vector3(0.5f, 0.5f, 0.5f);
    }
    auto* actor = obj->AddComponent<InteractionActor>();
    actor->actorType = type;
    return actor;
  }
  void Enter(InteractionActor* a) { a->transform().SetPosition(engine::Vector3(0, 0, 0)); }
  void Leave(InteractionActor* a) { a->transform().SetPosition(engine::Vector3(100, 0, 0)); }
  void Frames(int n = 1) { tw.Step(n, kFrame); }
};

}  // namespace arcade_test
