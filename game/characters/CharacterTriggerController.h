#pragma once
// A character sensor on a trigger volume (sphere or capsule). It reports
// other characters' body sensors only: an enter at every physics step while
// a body stays inside (listeners treat it as idempotent) and an exit when
// the body leaves, is hidden or switched off. The physics world reports no
// exit for colliders that are switched off or destroyed, so a sweep every
// frame supplies it; destroyed bodies are dropped without a report.
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/characters/CharacterTriggerEventArgs.h"

namespace engine {
class Collider;
}

class CharacterTriggerController : public engine::Behaviour {
 public:
  CharacterTriggerType triggerType = CharacterTriggerType::Body;
  std::vector<engine::Ref<engine::Collider>> others;
  engine::Ref<engine::Collider> collider;
  // The other collider's sensor, as found at the last contact.
  engine::Ref<CharacterTriggerController> trigger;

  engine::EventHandler<CharacterTriggerEventArgs> OnTrigger;

  // The own sphere's or capsule's radius. Any other shape is refused with
  // "Unsupported collider type: <kind>" in the log and nothing changes
  // (GetRadius then answers 0): a sensor is never worth a failed frame.
  float GetRadius() const;
  void SetRadius(float value);
  float Radius() const { return GetRadius(); }

  void TriggerEnter(engine::Collider* other);
  void TriggerExit(engine::Collider* other);

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override { OnContact(other); }
  void OnTriggerStay(engine::Collider& other) override { OnContact(other); }
  void OnTriggerExit(engine::Collider& other) override;

 private:
  // The body sensor on the other collider's object, if it is one.
  bool IsBody(engine::Collider& other);
  void OnContact(engine::Collider& other);
  void Report(TriggerEventType type, engine::Collider* other);
  void UnsupportedCollider() const;
};
