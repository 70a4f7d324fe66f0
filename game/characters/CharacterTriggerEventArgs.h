#pragma once
// One sensor report: a body came inside (repeatedly while it stays) or left.
#include "engine/physics/Collider.h"
#include "engine/scene/Ref.h"
#include "game/characters/CharacterTriggerType.h"
#include "game/characters/TriggerEventType.h"

struct CharacterTriggerEventArgs {
  CharacterTriggerEventArgs(TriggerEventType eventType, CharacterTriggerType triggerType, engine::Collider* other)
      : eventType(eventType), triggerType(triggerType), other(other) {}
  TriggerEventType eventType;
  // The kind of the reporting sensor.
  CharacterTriggerType triggerType;
  // The body sensor's collider.
  engine::Ref<engine::Collider> other;
};
