#pragma once
// Names the resource a character collects and the stack it collects into,
// for designers and tools; nothing reads it at run time.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/arcade/ResourceStackController.h"
#include "game/arcade/ResourceType.h"

class CollectorController : public engine::Behaviour {
 public:
  engine::Ref<ResourceType> resourceType;
  engine::Ref<ResourceStackController> stack;
};
