#pragma once
// Generates collectibles, whose pieces carry the portions of the amount.
#include "game/arcade/CollectibleController.h"
#include "game/arcade/GeneratorController.h"

class CollectibleGenerator : public GeneratorController<CollectibleController> {
 protected:
  CollectibleController* GetInstance(GeneratorData& data) override;
};
