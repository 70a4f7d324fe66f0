#pragma once
// Runs its behaviour on resource pieces handed to it directly (no trigger).
#include "game/arcade/CollectController.h"
#include "game/arcade/ResourceController.h"

class ResourceCollectController : public CollectController<ResourceController> {
 public:
  bool CanCollect() override;
  bool CanCollect(ResourceController* item) override;
  // A piece of another type is still taken: the caller picked this
  // controller for it.
  bool TryCollect(ResourceController* item) override;
};
