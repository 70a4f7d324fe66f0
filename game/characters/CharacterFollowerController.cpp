/*
 * Eases the object toward a target derived from the leader or the wait place. The target is
 * recomputed only after enough movement, but the easing runs every frame, so the follower still
 * glides to its place after the leader stops. Target, last position and smoothing velocities carry
 * over between frames.
 */
#include "game/characters/CharacterFollowerController.h"

#include <limits>

#include "engine/data/Reflect.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

void CharacterFollowerController::Awake() {
  // Keeps the object's own x and z tilt; later updates change only y.
  targetRotation = transform().rotation().eulerAngles();
  UpdatePositionAndRotation(true);
}

// Snaps again, in case the leader was set or moved since Awake.
void CharacterFollowerController::Start() { UpdatePositionAndRotation(true); }

void CharacterFollowerController::Update() { UpdatePositionAndRotation(false); }

void CharacterFollowerController::SetTransforms(Transform* position, Transform* rotation, bool instant) {
  positionTransform = position;
  rotationTransform = rotation;
  UpdatePositionAndRotation(instant);
}

void CharacterFollowerController::UpdatePositionAndRotation(bool instant) {
  Transform* leader = positionTransform.get();
  Transform* place = wait_ ? waitPosition.get() : leader;
  Transform* turn = wait_ ? waitPosition.get() : rotationTransform.get();
  // This also holds when Wait is set without a waitPosition: the follower stays where it is.
  if (!place) return;  // nothing to follow (yet)
  const Vector3 source = place->position();
  const Quaternion rotation = turn ? turn->rotation() : Quaternion::identity();

  // The heading is refreshed only here too, so a leader turning on the spot is not followed round.
  // An unturned leader at (0, 0, 5) with the default offset gives the target (0, 0, 4).
  if (instant || (source - lastPosition).magnitude() >= minMove) {
    targetPosition = source + rotation * followOffset;
    targetAngle = rotation.eulerAngles().y;
    lastPosition = leader ? leader->position() : source;
  }

  Vector3 position;
  if (instant) {
    targetRotation.y = targetAngle;
    position = targetPosition;
  } else {
    const float dt = World::Current().time().deltaTime;
    const float unlimited = std::numeric_limits<float>::infinity();
    // The angle version takes the short way across 360 degrees. Infinity means no speed cap.
    targetRotation.y = Mathf::SmoothDampAngle(targetRotation.y, targetAngle, rotationVelocity, smoothing, unlimited, dt);
    position = Vector3::SmoothDamp(transform().position(), targetPosition, positionVelocity, smoothing, unlimited, dt);
  }
  transform().SetPosition(position);
  transform().SetRotation(Quaternion::Euler(targetRotation));
}

static TypeRegistration<CharacterFollowerController> registration("CharacterFollowerController", [](auto& t) {
  t.template Base<Behaviour>();
  t.Field("positionTransform", &CharacterFollowerController::positionTransform);
  t.Field("rotationTransform", &CharacterFollowerController::rotationTransform);
  t.Field("minMove", &CharacterFollowerController::minMove);
  t.Field("followOffset", &CharacterFollowerController::followOffset);
  t.Field("smoothing", &CharacterFollowerController::smoothing);
  t.Field("waitPosition", &CharacterFollowerController::waitPosition);
});
