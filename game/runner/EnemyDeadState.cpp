#include "game/runner/EnemyDeadState.h"

#include <vector>

#include "engine/data/Reflect.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/characters/RagdollActivator.h"
#include "game/runner/RunnerEnemyController.h"
#include "game/runner/RunnerPlayerController.h"

namespace {

// The share of the push that lands on the struck bone; the rest is shared
// among all the bones by mass. All of it on one bone would tear that bone off
// its joints for a moment; all of it shared would throw the figure stiff as
// a statue. This way it flies in one piece, tips over and its limbs swing.
constexpr float kStruckShare = 0.3f;

void Throw(engine::Transform& ragdoll, engine::Rigidbody* struck, const engine::Vector3& impulse) {
  if (!struck) return;
  const std::vector<engine::Rigidbody*> bodies = ragdoll.GetComponentsInChildren<engine::Rigidbody>();
  float total = 0;
  for (engine::Rigidbody* body : bodies) total += body->mass;
  for (engine::Rigidbody* body : bodies) {
    body->SetVelocity(engine::Vector3::zero());
    const float share = (1 - kStruckShare) * body->mass / total + (body == struck ? kStruckShare : 0);
    body->AddForce(impulse * share, engine::ForceMode::Impulse);
  }
}

}  // namespace

void EnemyDeadState::EnterState() {
  EnemyBaseState::EnterState();
  if (!enemy) return;
  enemy->isAttacking = false;
  enemy->SetTrigger("Dead");
  if (engine::Transform* ragdoll = enemy->Ragdoll()) {
    engine::Rigidbody* struck = nullptr;
    // A figure with a ragdoll copy swaps to it in the pose it died in; the
    // activator names the bone the blow lands on (the chest for the road
    // enemies).
    if (auto* activator = enemy->GetComponent<RagdollActivator>()) {
      activator->ActivateRagdoll(engine::Vector3::zero(), 0);
      struck = activator->ragdollRigidBody.get();
    } else if (enemy->character) {
      enemy->character->sceneObject().SetActive(false);
    }
    ragdoll->sceneObject().SetActive(true);
    if (!struck) struck = ragdoll->GetComponentInChildren<engine::Rigidbody>();
    const engine::Vector3 from = Runner() ? Runner()->transform().position() : ragdoll->position();
    const engine::Vector3 at = ragdoll->position();
    Throw(*ragdoll, struck, {(from.x - at.x) * 100, 200, (from.z - at.z) * 100});
    if (enemy->ragdollLifetime > 0) engine::Destroy(&ragdoll->sceneObject(), enemy->ragdollLifetime);
  }
  enemy->Stop();
  enemy->LookAt(static_cast<engine::Transform*>(nullptr));
  enemy->OnDeath.Invoke();
}

static engine::TypeRegistration<EnemyDeadState> registration("EnemyDeadState",
                                                             [](auto& t) { t.template Base<EnemyBaseState>(); });
