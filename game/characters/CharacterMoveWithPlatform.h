#pragma once
// Carries a character along with the platform it stands on: each frame,
// before ordinary components (order -10), the point recorded on the
// platform last frame is followed to where the platform has taken it, and
// the character is moved there through its motor. Nothing here detects
// platforms; the character's SetActivePlatform or level data sets one.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class CharacterController;
class Transform;
}  // namespace engine
class IAICharacter;

class CharacterMoveWithPlatform : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> activePlatform;
  // How far the platform carried the recorded point since the last step.
  engine::Vector3 moveDirection;
  engine::Vector3 activeGlobalPlatformPoint;
  engine::Vector3 activeLocalPlatformPoint;

  engine::CharacterController* controller() const { return controller_.get(); }
  IAICharacter* character() const { return characterOwner_ ? character_ : nullptr; }

  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::CharacterController> controller_;
  // The character is an interface; its component tells whether it still exists.
  IAICharacter* character_ = nullptr;
  engine::Ref<engine::Component> characterOwner_;
  // The platform the recorded point belongs to: a point recorded on another
  // platform (or none) means nothing on this one.
  engine::Ref<engine::Transform> recordedOn_;
};
