#include "game/runner/EnemyDeadState.h"

#include "engine/data/Reflect.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/runner/RunnerEnemyController.h"
#include "game/runner/RunnerPlayerController.h"

void EnemyDeadState::EnterState() {
  EnemyBaseState::EnterState();
  if (!enemy) return;
  enemy->isAttacking = false;
  enemy->SetTrigger("Dead");
  if (engine::Transform* ragdoll = enemy->Ragdoll()) {
    if (enemy->character) enemy->character->sceneObject().SetActive(false);
    ragdoll->sceneObject().SetActive(true);
    if (auto* body = ragdoll->GetComponent<engine::Rigidbody>()) {
      body->SetVelocity(engine::Vector3::zero());
      const engine::Vector3 from = Runner() ? Runner()->transform().position() : ragdoll->position();
      const engine::Vector3 at = ragdoll->position();
      body->AddForce({(from.x - at.x) * 100, 200, (from.z - at.z) * 100}, engine::ForceMode::Impulse);
    }
  }
  enemy->Stop();
  enemy->LookAt(static_cast<engine::Transform*>(nullptr));
  enemy->OnDeath.Invoke();
}

static engine::TypeRegistration<EnemyDeadState> registration("EnemyDeadState",
                                                             [](auto& t) { t.template Base<EnemyBaseState>(); });
