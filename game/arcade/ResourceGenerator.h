#pragma once
// Generates resource pieces, each carrying its portion of the amount.
#include "game/arcade/GeneratorController.h"
#include "game/arcade/ResourceController.h"

class ResourceGenerator : public GeneratorController<ResourceController> {
 protected:
  ResourceController* GetInstance(GeneratorData& data) override;
};
