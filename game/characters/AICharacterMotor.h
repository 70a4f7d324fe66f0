#pragma once
// Path-finding movement on the navigation mesh through the navigation agent
// on the same scene object (runner enemies, formation members). The agent
// walks; the motor turns the model, never the root: toward the walk when it
// is fast enough, else toward the last LookAt direction.
#include "engine/scene/Ref.h"
#include "game/characters/CharacterMotor.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace engine

class AICharacterMotor : public CharacterMotor {
 public:
  engine::NavMeshAgent* agent() const { return agent_.get(); }

  engine::Vector3 velocity() const override;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // A warp on the mesh when the agent can be used, else a plain placement.
  bool MovePosition(const engine::Vector3& position) override;
  bool SetDestination(const engine::Vector3& position) override;
  bool Stop() override;
  bool LookAt(const engine::Vector3& direction) override;

 protected:
  virtual void UpdateParameters();
  virtual void UpdateAnimator();
  virtual void UpdateMovement();
  virtual void UpdateRotation();

  float moveSpeed = 0;
  float rotationSpeed = 0;
  engine::Ref<engine::Transform> characterTransform;
  engine::Ref<engine::Animator> animator;
  engine::Vector3 lookAt;

 private:
  // Present, enabled and standing on the mesh.
  bool AgentUsable() const;
  engine::Ref<engine::NavMeshAgent> agent_;
};
