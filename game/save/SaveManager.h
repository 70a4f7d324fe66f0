#pragma once
// The game's save manager: one per scene that keeps state.
#include <vector>

#include "engine/scene/Ref.h"
#include "game/save/BaseSaveManager.h"
#include "game/save/SaveData.h"
#include "game/save/SavedEntity.h"

namespace EntitySaveSystem {

class SaveManager final : public BaseSaveManager<EntitySaveSystem::SaveData> {
 public:
  // The current manager: the first active one in the loaded scenes, found on
  // first use after the last one was destroyed.
  static SaveManager* Instance();

  // Snapshot of the loaded scenes' entities (inactive ones included), taken
  // by the first load, save or reset and again by each refresh.
  std::vector<engine::Ref<SavedEntity>> entities;

  void Awake() override;
  void OnDestroy() override;

 protected:
  void OnInit() override;
  void OnSaveData(std::shared_ptr<EntitySaveSystem::SaveData>& data) override;
  void OnLoadData(std::shared_ptr<EntitySaveSystem::SaveData>& data) override;
  void OnFixData(std::shared_ptr<EntitySaveSystem::SaveData>& data) override;
  void OnResetData(std::shared_ptr<EntitySaveSystem::SaveData>& data) override;
  void OnCollectData(std::shared_ptr<EntitySaveSystem::SaveData>& data) override;

 private:
  static engine::Ref<SaveManager> instance;
};

}  // namespace EntitySaveSystem
