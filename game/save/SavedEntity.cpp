/*
 * Ties an entity to its save manager: a manager already set is kept, otherwise the scene's current
 * one is looked up on demand and remembered.
 */
#include "game/save/SavedEntity.h"

#include "engine/data/Reflect.h"
#include "game/save/SaveManager.h"

namespace EntitySaveSystem {

BaseSaveManager<SaveData>* SavedEntity::SaveManager() {
  // The namespace is spelled out because inside this class the bare name means this method. The
  // result can still be null, and then the next call looks again.
  if (!saveManager) saveManager = EntitySaveSystem::SaveManager::Instance();
  return saveManager.get();
}

static engine::TypeRegistration<SavedEntity> registration("SavedEntity", [](auto& t) {
  t.template Base<BaseSavedEntity<SaveData>>();
  t.Field("saveManager", &SavedEntity::saveManager);
});

}  // namespace EntitySaveSystem
