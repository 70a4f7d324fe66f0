#pragma once
// Switches a model's rigid bodies between animated (kinematic, colliders
// off) and physical (simulated, colliders on). The bodies are those active
// on and below the scene object at creation; the model starts animated.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Rigidbody;
}

class RagdollController : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;

  void Awake() override;
  void ToggleRagdoll(bool active);
  // A designer's test hook.
  void EditorToggleRagdoll() { ToggleRagdoll(true); }
};
