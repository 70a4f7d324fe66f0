/*
 * Spawns copies of a collectible at this object's position and kicks each one that has a rigid
 * body. Without a collectible, or with a count of 0 or less, nothing is dropped.
 */
#include "game/runner/DropController.h"

#include "engine/data/Reflect.h"
#include "engine/data/Spawner.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/arcade/CollectibleController.h"

void DropController::Drop() {
  if (!collectible) return;
  for (int i = 0; i < numCollectibles; ++i) {
    engine::SceneObject* copy =
        engine::Spawn(collectible->sceneObject(), transform().position(), engine::Quaternion::identity());
    // Switches the copy on whatever the state of the object it was made from.
    copy->SetActive(true);
    auto* body = copy->GetComponent<engine::Rigidbody>();
    if (!body) continue;
    const float a = engine::Random::Range(-maxForce.x, maxForce.x);
    const float b = engine::Random::Range(-maxForce.z, maxForce.z);
    // The upward part is fixed and only the sideways parts vary: a maxForce of 1, 10, 1 gives x
    // and z between -1 and 1 and y of 10. As an impulse, it moves heavier bodies more slowly.
    body->AddForce({a, maxForce.y, b}, engine::ForceMode::Impulse);
  }
}

static engine::TypeRegistration<DropController> registration("DropController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("collectible", &DropController::collectible);
  t.Field("numCollectibles", &DropController::numCollectibles);
  t.Field("maxForce", &DropController::maxForce);
  t.Method("Drop", &DropController::Drop);
});
