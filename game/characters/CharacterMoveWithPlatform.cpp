/*
 * Follows a point fixed in the platform's local space: where that point lies now, compared with
 * where it lay last frame, is how far the platform moved or turned. A frame that finds the same
 * platform follows the old point and then records a new one, while a first frame on a platform
 * records only.
 */
#include "game/characters/CharacterMoveWithPlatform.h"

#include "engine/data/Reflect.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Transform.h"
#include "game/characters/IAICharacter.h"

void CharacterMoveWithPlatform::Start() {
  controller_ = GetComponent<engine::CharacterController>();
  for (engine::Component* c : GetComponents<engine::Component>()) {
    if (auto* found = dynamic_cast<IAICharacter*>(c)) {
      character_ = found;
      characterOwner_ = c;
      break;
    }
  }
}

void CharacterMoveWithPlatform::Update() {
  engine::Transform* platform = activePlatform.get();
  if (!platform) {
    // Forgetting the platform makes a later return to it start with a fresh recording instead of
    // following a point from before the gap.
    recordedOn_ = nullptr;
    return;
  }
  if (recordedOn_ == platform) {
    const engine::Vector3 carried = platform->TransformPoint(activeLocalPlatformPoint);
    moveDirection = carried - activeGlobalPlatformPoint;
    if (moveDirection.magnitude() > 0.001f)
      if (IAICharacter* c = character()) c->MovePosition(carried);
  } else {
    // A new platform: only record, or the character would jump to where an
    // old point happens to lie on the new platform.
    moveDirection = engine::Vector3::zero();
  }
  // Recorded after the move, so the next frame starts from the carried position.
  activeGlobalPlatformPoint = transform().position();
  activeLocalPlatformPoint = platform->InverseTransformPoint(activeGlobalPlatformPoint);
  recordedOn_ = platform;
}

static engine::TypeRegistration<CharacterMoveWithPlatform> registration("CharacterMoveWithPlatform", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Order(-10);
  t.Field("activePlatform", &CharacterMoveWithPlatform::activePlatform);
});
