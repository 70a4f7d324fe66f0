/*
 * Turns and moves a character on the ground plane, first asking its own LookAt or SetDestination
 * and writing the transform directly only when that refuses. Each call makes one frame's step, so
 * callers repeat it until it returns true.
 */
#include "game/combat/Steering.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/characters/AICharacterController.h"

namespace {
engine::Vector3 Flat(engine::Vector3 v) {
  v.y = 0;
  return v;
}
}  // namespace

bool Steering::Face(AICharacterController& character, const engine::Vector3& point) {
  engine::Transform* model = character.character ? character.character.get() : &character.transform();
  const engine::Vector3 to = Flat(point - model->position());
  if (to.sqrMagnitude() < 1e-6f) return true;
  if (character.LookAt(to)) return false;
  const engine::Quaternion want = engine::Quaternion::LookRotation(to, engine::Vector3::up());
  // rotationSpeed is a rate: ten turns a half circle in about a third of a second.
  const float step = character.rotationSpeed * 60.0f * engine::Time::deltaTime();
  model->SetRotation(engine::Quaternion::RotateTowards(model->rotation(), want, step));
  return engine::Quaternion::Angle(model->rotation(), want) < 1.0f;
}

bool Steering::Approach(AICharacterController& character, const engine::Vector3& point, float stopAt) {
  const engine::Vector3 to = Flat(point - character.transform().position());
  const float distance = to.magnitude();
  if (distance <= stopAt) {
    character.Stop();
    return true;
  }
  if (character.SetDestination(point)) return false;
  // The step is cut at the stopping distance: from 5 away with stopAt 2 it is at most 3.
  const float step = std::min(character.moveSpeed * engine::Time::deltaTime(), distance - stopAt);
  character.transform().SetPosition(character.transform().position() + to * (step / distance));
  return false;
}
