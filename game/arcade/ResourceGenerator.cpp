/*
 * Hands out pieces from the base generator after writing the data's amount onto each one.
 */
#include "game/arcade/ResourceGenerator.h"

#include "engine/data/Reflect.h"

ResourceController* ResourceGenerator::GetInstance(GeneratorData& data) {
  ResourceController* piece = GeneratorController::GetInstance(data);
  // Replaces whatever amount the piece carried before.
  piece->SetAmount(data.amount);
  return piece;
}

// The template instance is registered under its own name, as the base named below.
static engine::TypeRegistration<GeneratorController<ResourceController>> baseRegistration(
    "GeneratorController<ResourceController>", [](auto& t) { RegisterGeneratorFields<ResourceController>(t); });

static engine::TypeRegistration<ResourceGenerator> registration("ResourceGenerator", [](auto& t) {
  t.template Base<GeneratorController<ResourceController>>();
});
