/*
 * Gives animations a transform to move and lets one taker at a time own a piece, through a flag
 * that Claim sets and Release clears.
 */
#include "game/arcade/ResourceController.h"

#include "engine/data/Reflect.h"
#include "engine/scene/Transform.h"

engine::Transform& ResourceController::Content() const { return content ? *content : transform(); }

bool ResourceController::Claim() {
  // A second claim fails until Release.
  if (claimed) return false;
  claimed = true;
  return true;
}

static engine::TypeRegistration<ResourceController> registration("ResourceController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("content", &ResourceController::content);
  t.Field("amount", &ResourceController::amount);
  t.Field("resourceType", &ResourceController::resourceType);
  t.Field("size", &ResourceController::size);
});
