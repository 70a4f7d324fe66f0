#include "game/save/SaveManager.h"

#include "engine/data/Reflect.h"
#include "engine/scene/World.h"

namespace EntitySaveSystem {

engine::Ref<SaveManager> SaveManager::instance;

SaveManager* SaveManager::Instance() {
  if (!instance && engine::World::HasCurrent()) instance = engine::FindObjectOfType<SaveManager>();
  return instance.get();
}

void SaveManager::Awake() {
  BaseSaveManager::Awake();
  instance = this;
}

void SaveManager::OnDestroy() {
  BaseSaveManager::OnDestroy();
  instance.Reset();
}

void SaveManager::OnInit() {
  entities.clear();
  for (SavedEntity* entity : engine::FindObjectsOfType<SavedEntity>(true)) entities.emplace_back(entity);
}

namespace {

// A record delivered from this very tree is in it (records are never taken
// out), which spares a look-up per entity at every save of a large tree.
bool HoldsRecordOf(const SavedEntity& entity, const std::shared_ptr<EntitySaveSystem::SaveData>& tree) {
  return entity.savedData && !entity.savedData.owner_before(tree) && !tree.owner_before(entity.savedData);
}

// Moves the record the entity holds from its old id to its new one. The map's
// node is moved, not its value, so the record the entity's listeners write
// into stays where it is. A record already under the new id gives way: the
// entity's own values are the newer ones.
void MoveRecord(SavedEntity& entity, EntitySaveSystem::SaveData& data) {
  auto node = data.entities.extract(entity.recordId);
  entity.recordId = entity.id;
  if (node.empty() || &node.mapped() != entity.savedData.get()) {
    if (!node.empty()) data.entities.insert(std::move(node));
    return;
  }
  data.entities.erase(entity.id);
  node.key() = entity.id;
  data.entities.insert(std::move(node));
}

// Gives the entity its record in the tree: a record it holds under its old
// id moves to the new one, and an entity without one gets an empty one.
void FixRecordOf(SavedEntity& entity, const std::shared_ptr<EntitySaveSystem::SaveData>& data) {
  if (HoldsRecordOf(entity, data)) {
    if (entity.recordId != entity.id) MoveRecord(entity, *data);
    return;
  }
  if (!data->entities.contains(entity.id)) data->entities.emplace(entity.id, SavedEntityData{});
}

// The tree is fixed before (or, in one walk, the entity's own record just
// before), so the entity has its record there; the listeners write into the
// entity's own record anyway.
void SaveIfDirty(SavedEntity& entity) {
  if (!entity.isDirty) return;
  entity.isDirty = false;
  if (entity.savedData) {
    entity.GetSaveState(*entity.savedData);
  } else {
    SavedEntityData unused;
    entity.GetSaveState(unused);
  }
}

}  // namespace

void SaveManager::OnFixData(std::shared_ptr<EntitySaveSystem::SaveData>& data) {
  for (const auto& ref : entities)
    if (SavedEntity* entity = ref.get(); entity && !entity->ignore) FixRecordOf(*entity, data);
}

void SaveManager::OnLoadData(std::shared_ptr<EntitySaveSystem::SaveData>& data) {
  for (const auto& entity : entities) {
    if (!entity || entity->ignore) continue;
    auto it = data->entities.find(entity->id);
    if (it == data->entities.end()) continue;
    entity->isDirty = false;
    entity->recordId = entity->id;
    // The record keeps its whole tree alive for as long as the entity holds it.
    entity->SetSaveState(std::shared_ptr<SavedEntityData>(data, &it->second));
  }
}

void SaveManager::OnSaveData(std::shared_ptr<EntitySaveSystem::SaveData>&) {
  for (const auto& ref : entities)
    if (SavedEntity* entity = ref.get(); entity && !entity->ignore) SaveIfDirty(*entity);
}

// One walk instead of two: an entity is fixed and then saved while its
// memory is at hand. Another entity's fix cannot change what this one
// writes: a listener writes into its own entity's record only.
void SaveManager::OnCollectData(std::shared_ptr<EntitySaveSystem::SaveData>& data) {
  for (const auto& ref : entities) {
    SavedEntity* entity = ref.get();
    if (!entity || entity->ignore) continue;
    FixRecordOf(*entity, data);
    SaveIfDirty(*entity);
  }
}

void SaveManager::OnResetData(std::shared_ptr<EntitySaveSystem::SaveData>& data) {
  data = std::make_shared<EntitySaveSystem::SaveData>();
}

static engine::TypeRegistration<SaveManager> registration("SaveManager", [](auto& t) {
  t.template Base<BaseSaveManager<EntitySaveSystem::SaveData>>();
  t.Order(-500);
});

}  // namespace EntitySaveSystem
