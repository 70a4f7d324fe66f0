/*
 * Collects the rigid bodies once in Awake and from then on switches that fixed list as a whole, so
 * bodies added later are not affected.
 */
#include "game/characters/RagdollController.h"

#include "engine/data/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

void RagdollController::Awake() {
  // Emptied first so that a repeated call does not list a body twice.
  rigidbodies.clear();
  for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>()) rigidbodies.emplace_back(body);
  ToggleRagdoll(false);
}

void RagdollController::ToggleRagdoll(bool active) {
  for (const auto& ref : rigidbodies) {
    engine::Rigidbody* body = ref.get();
    if (!body) continue;
    body->isKinematic = !active;
    // One collider per body is switched, looked up on the body's own object.
    if (auto* collider = body->GetComponent<engine::Collider>()) collider->SetEnabled(active);
  }
}

static engine::TypeRegistration<RagdollController> registration("RagdollController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Method("ToggleRagdoll", &RagdollController::ToggleRagdoll);
  t.Method("EditorToggleRagdoll", &RagdollController::EditorToggleRagdoll);
});
