/*
 * Extends the base generator's way of obtaining an instance by setting the portion's amount on the
 * collectible's piece before handing it back; a collectible without a piece is returned unchanged.
 */
#include "game/arcade/CollectibleGenerator.h"

#include "engine/data/Reflect.h"

CollectibleController* CollectibleGenerator::GetInstance(GeneratorData& data) {
  CollectibleController* collectible = GeneratorController::GetInstance(data);
  if (collectible->resource) collectible->resource->SetAmount(data.amount);
  return collectible;
}

static engine::TypeRegistration<GeneratorController<CollectibleController>> baseRegistration(
    "GeneratorController<CollectibleController>", [](auto& t) { RegisterGeneratorFields<CollectibleController>(t); });

static engine::TypeRegistration<CollectibleGenerator> registration("CollectibleGenerator", [](auto& t) {
  t.template Base<GeneratorController<CollectibleController>>();
});
