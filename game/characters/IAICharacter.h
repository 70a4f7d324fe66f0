#pragma once
// How other components see a character: its animation, its motion and the
// movement requests it passes on to its motor.
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}
class AICharacterAnimationController;

class IAICharacter {
 public:
  virtual ~IAICharacter() = default;
  virtual AICharacterAnimationController* Animation() const = 0;
  virtual engine::Vector3 Velocity() const = 0;
  virtual engine::Vector3 Forward() const = 0;
  virtual engine::Transform* ActivePlatform() const = 0;
  virtual bool MovePosition(const engine::Vector3& position) = 0;
  virtual bool HasReached(const engine::Vector3& destination, float maxDistance) const = 0;
  virtual bool LookAt(engine::Transform* target) = 0;
  virtual bool LookAt(const engine::Vector3& direction) = 0;
  virtual bool Stop() = 0;
  virtual bool IsMoving() const = 0;
  virtual bool SetDestination(const engine::Vector3& position) = 0;
  virtual void SetActivePlatform(engine::Transform* platform) = 0;
};
