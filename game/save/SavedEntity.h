#pragma once
// The game's saved entity, tied to the scene's save manager unless one is set.
#include "engine/scene/Ref.h"
#include "game/save/BaseSavedEntity.h"
#include "game/save/SaveData.h"

namespace EntitySaveSystem {

class SaveManager;

class SavedEntity final : public BaseSavedEntity<SaveData> {
 public:
  // Designer-set, optional: the scene's SaveManager::Instance() when none.
  engine::Ref<EntitySaveSystem::SaveManager> saveManager;
  // The id under which the manager's tree holds `savedData`; an entity whose
  // id changed since is moved to its new id at the next save.
  std::string recordId;

  BaseSaveManager<SaveData>* SaveManager() override;
};

}  // namespace EntitySaveSystem
