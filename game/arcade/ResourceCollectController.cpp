#include "game/arcade/ResourceCollectController.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

bool ResourceCollectController::CanCollect() { return CanCollectAny(); }

bool ResourceCollectController::CanCollect(ResourceController* item) {
  return item && CanCollect() && item->IsResourceType(resourceType.get());
}

bool ResourceCollectController::TryCollect(ResourceController* item) {
  if (!item || !CanCollect() || !item->Claim()) return false;
  Run(*item);
  // A collected piece goes once it is credited, a stacked one stays on the
  // pile; only a generated one is spent at once.
  if (behaviour == CollectBehaviourType::Generate) engine::Destroy(&item->sceneObject());
  return true;
}

static engine::TypeRegistration<ResourceCollectController> registration("ResourceCollectController", [](auto& t) {
  t.template Base<CollectControllerBase>();
});
