/*
 * Keeps the member list and turns local places into world targets, while the arrangement itself
 * comes from a derived class's UpdateFormation. Membership edits only set isDirty, so the next
 * Update lays out once for all of them; Awake and a new anchor lay out at once.
 */
#include "game/characters/FormationController.h"

#include <algorithm>

#include "engine/data/Reflect.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/characters/FormationCharacterController.h"

using namespace engine;

// Falls back to the controller's own transform, so callers get an anchor without testing for null.
Transform* FormationController::currentTargetTransform() const {
  return targetTransform ? targetTransform.get() : &transform();
}

void FormationController::Awake() { UpdateState(); }

void FormationController::Update() {
  if (!isDirty && !alwaysUpdate) return;
  // Cleared before the layout, so a membership change made during it is kept for the next frame.
  isDirty = false;
  LayOut(false);
}

void FormationController::LayOut(bool instant) {
  // A destroyed member would keep its place in the count and leave a hole.
  DropDead(characters);
  UpdateFormation(instant);
}

void FormationController::AddCharacter(FormationCharacterController* character) {
  if (!character || std::any_of(characters.begin(), characters.end(), [&](const auto& c) { return c.get() == character; }))
    return;
  characters.emplace_back(character);
  if (content) character->transform().SetParent(content.get(), true);
  character->SetFormation(this);
  isDirty = true;
}

void FormationController::RemoveCharacter(FormationCharacterController* character) {
  // A null argument can match an entry that holds null, which is why the test below checks the
  // pointer as well as the iterator.
  auto it = std::find_if(characters.begin(), characters.end(), [&](const auto& c) { return c.get() == character; });
  if (!character || it == characters.end()) return;
  characters.erase(it);
  character->transform().SetParent(nullptr, true);
  character->SetFormation(nullptr);
  isDirty = true;
}

void FormationController::SetTargetTransform(Transform* target, bool instant) {
  targetTransform = target;
  LayOut(instant);
}

// Can be repeated, since AddCharacter skips those already listed. It only adds: a member no longer
// below content stays until it is removed.
void FormationController::UpdateState() {
  if (content)
    for (auto* c : content->sceneObject().GetComponentsInChildren<FormationCharacterController>(true)) AddCharacter(c);
  LayOut(false);
}

void FormationController::SetCharacterPosition(FormationCharacterController* character, const Vector3& localPosition,
                                               bool instant) {
  if (!character) return;
  const Transform* anchor = currentTargetTransform();
  // With an unrotated, unscaled anchor at (10, 0, 5), the local place (1, 0, -2) becomes (11, 0,
  // 3).
  character->SetTargetPosition(anchor->TransformPoint(localPosition));
  character->SetTargetDirection(anchor->forward());
  // Without instant only the targets are stored, and the character has to walk there.
  if (instant) UpdateCharacter(character);
}

// Snaps to the stored targets. Position and rotation may sit on different transforms, and either
// may be unset.
void FormationController::UpdateCharacter(FormationCharacterController* character) {
  if (!character) return;
  if (character->positionTransform) character->positionTransform->SetPosition(character->targetPosition());
  if (character->rotationTransform)
    character->rotationTransform->SetRotation(Quaternion::LookRotation(character->targetDirection(), Vector3::up()));
}

static TypeRegistration<FormationController> registration("FormationController", [](auto& t) {
  t.template Base<Behaviour>();
  t.Field("content", &FormationController::content);
  t.Field("targetTransform", &FormationController::targetTransform);
  t.Field("offset", &FormationController::offset);
  t.Field("alwaysUpdate", &FormationController::alwaysUpdate);
  t.Method("UpdateFormationEditor", &FormationController::UpdateFormationEditor);
  t.Method("UpdateState", &FormationController::UpdateState);
});
