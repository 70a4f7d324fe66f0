#pragma once
// Gives each member character a place relative to an anchor transform; the
// members walk there themselves. A layout runs on creation, once in the frame
// after any number of membership changes, on a new anchor, and every frame
// with alwaysUpdate. Members destroyed meanwhile are dropped before a layout.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}
class FormationCharacterController;

class FormationController : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> content;
  engine::Ref<engine::Transform> targetTransform;
  engine::Vector3 offset;
  bool alwaysUpdate = false;
  std::vector<engine::Ref<FormationCharacterController>> characters;
  bool isDirty = true;

  const std::vector<engine::Ref<FormationCharacterController>>& Characters() const { return characters; }
  int numCharacters() const { return static_cast<int>(characters.size()); }
  engine::Transform* currentTargetTransform() const;

  void AddCharacter(FormationCharacterController* character);
  void RemoveCharacter(FormationCharacterController* character);
  void SetTargetTransform(engine::Transform* target, bool instant);
  void UpdateFormationEditor() { LayOut(true); }
  void UpdateState();
  void SetCharacterPosition(FormationCharacterController* character, const engine::Vector3& localPosition,
                            bool instant);
  void UpdateCharacter(FormationCharacterController* character);

  void Awake() override;
  void Update() override;

 protected:
  // The layout of a derived formation; the base lays out nothing.
  virtual void UpdateFormation(bool instant) {}

 private:
  void LayOut(bool instant);
};
