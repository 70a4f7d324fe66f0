#pragma once
// Swaps an animated model for a separate ragdoll copy, once: the ragdoll's
// bones take the animated bones' local pose (paired by index, hierarchy
// order), the ragdoll takes the animated model's place in the world, the
// animated model is hidden, the ragdoll shown and pushed.
#include <vector>

#include "engine/events/HookableEvent.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Rigidbody;
class SceneObject;
class Transform;
}  // namespace engine

class RagdollActivator : public engine::Behaviour {
 public:
  float defaultForce = 15;
  engine::Vector3 defaultForceDir = engine::Vector3(0, 1, 0);
  engine::Ref<engine::SceneObject> originalParent;
  // Kept inactive until the ragdoll is switched on.
  engine::Ref<engine::SceneObject> ragdollParent;
  engine::Ref<engine::Rigidbody> ragdollRigidBody;
  engine::Ref<engine::Transform> originalBonesRoot;
  engine::Ref<engine::Transform> ragdollBonesRoot;
  engine::HookableEvent<> onActivateRagdoll;
  std::vector<engine::Ref<engine::Transform>> originalBonesTransforms;
  std::vector<engine::Ref<engine::Transform>> ragdollBonesTransforms;

  engine::Transform* RagdoolTransform() const { return ragdollBonesRoot.get(); }

  void Awake() override;

  void ActivateRagdoll(const engine::Vector3& dir, float force);
  void ActivateRagdoll(const engine::Vector3& dir) { ActivateRagdoll(dir, defaultForce); }
  void ActivateRagdoll(float force) { ActivateRagdoll(defaultForceDir, force); }
  void ActivateRagdoll() { ActivateRagdoll(defaultForceDir, defaultForce); }
};
