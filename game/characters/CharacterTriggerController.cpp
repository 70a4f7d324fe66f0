#include "game/characters/CharacterTriggerController.h"

#include <algorithm>
#include <string>

#include "engine/data/Reflect.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"

void CharacterTriggerController::Awake() { collider = GetComponent<engine::Collider>(); }

bool CharacterTriggerController::IsBody(engine::Collider& other) {
  trigger = other.GetComponent<CharacterTriggerController>();
  return trigger && trigger->triggerType == CharacterTriggerType::Body;
}

// The first step of a contact is reported as an enter like the steps after
// it, so a body is never inside unreported for one step.
void CharacterTriggerController::OnContact(engine::Collider& other) {
  if (IsBody(other)) TriggerEnter(&other);
}

void CharacterTriggerController::OnTriggerExit(engine::Collider& other) {
  if (IsBody(other)) TriggerExit(&other);
}

void CharacterTriggerController::TriggerEnter(engine::Collider* other) {
  if (std::find(others.begin(), others.end(), other) == others.end()) others.emplace_back(other);
  Report(TriggerEventType::Enter, other);
}

void CharacterTriggerController::TriggerExit(engine::Collider* other) {
  std::erase(others, engine::Ref<engine::Collider>(other));
  Report(TriggerEventType::Exit, other);
}

void CharacterTriggerController::Report(TriggerEventType type, engine::Collider* other) {
  if (!other || !other->alive() || OnTrigger.empty()) return;
  OnTrigger.Invoke(this, CharacterTriggerEventArgs(type, triggerType, other));
}

void CharacterTriggerController::Update() {
  if (others.empty()) return;
  engine::DropDead(others);
  // A copy: listeners of the exits may touch the list.
  const std::vector<engine::Ref<engine::Collider>> inside = others;
  for (const auto& ref : inside) {
    engine::Collider* other = ref.get();
    // Hidden by itself or with an ancestor, or its collider switched off:
    // all leave the physics world without an exit of their own.
    if (other && (!other->sceneObject().activeInHierarchy() || !other->enabled())) TriggerExit(other);
  }
}

void CharacterTriggerController::UnsupportedCollider() const {
  engine::Log::Error(std::string("Unsupported collider type: ") + (collider ? collider->kindName() : "none"));
}

float CharacterTriggerController::GetRadius() const {
  if (auto* sphere = dynamic_cast<engine::SphereCollider*>(collider.get())) return sphere->radius;
  if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(collider.get())) return capsule->radius;
  UnsupportedCollider();
  return 0;
}

void CharacterTriggerController::SetRadius(float value) {
  if (auto* sphere = dynamic_cast<engine::SphereCollider*>(collider.get())) sphere->radius = value;
  else if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(collider.get())) capsule->radius = value;
  else UnsupportedCollider();
}

static engine::TypeRegistration<CharacterTriggerController> registration("CharacterTriggerController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("triggerType", &CharacterTriggerController::triggerType);
  t.Method("SetRadius", &CharacterTriggerController::SetRadius);
});
