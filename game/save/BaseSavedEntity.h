#pragma once
// The root of a group of scene objects whose components keep state. Its id
// names its record in the save tree; the listeners below it read from and
// write into that record.
#include <memory>
#include <string>
#include <vector>

#include "engine/events/HookableEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/save/ISavedEntityListener.h"
#include "game/save/SavedEntityData.h"

namespace EntitySaveSystem {

template <class TSavedData>
class BaseSaveManager;

template <class T>
class BaseSavedEntity : public engine::Behaviour {
 public:
  using GetSaveStateEvent = engine::HookableEvent<BaseSavedEntity*>;
  using SetSaveStateEvent = engine::HookableEvent<BaseSavedEntity*>;

  // Designer-set; unique per entity and never empty.
  std::string id;
  // Raised to make the listeners write and read. The listeners registered
  // with AddListener are called straight from their list at a save (one
  // save calls every listener of thousands of entities), before the event's
  // other listeners; at a load they listen on the event.
  GetSaveStateEvent onSaveState;
  SetSaveStateEvent onLoadSaveState;
  // Designer-set: keeps the entity out of loading, fixing and saving.
  bool ignore = false;
  // The record delivered at the last load or refresh; null until then. It
  // shares ownership of its tree, so a record replaced by a reset stays
  // valid for the listeners that still write into it.
  std::shared_ptr<SavedEntityData> savedData;
  bool isDirty = false;

  // The manager of this entity; none in the base.
  virtual BaseSaveManager<T>* SaveManager();

  bool Ignore() const { return ignore; }
  const std::string& Id() const { return id; }
  void SetId(std::string value) { id = std::move(value); }
  bool IsDirty() const { return isDirty; }

  // The listener reads at once if the entity has a record (and the earlier
  // listeners read again). A listener that is a component is skipped once
  // it is destroyed.
  void AddListener(ISavedEntityListener* listener);
  // Asks every listener to write into `savedData` (the argument is unused).
  void GetSaveState(SavedEntityData& saveData);
  // Takes the record and asks every listener to read it.
  void SetSaveState(std::shared_ptr<SavedEntityData> record);
  void SetDirty(bool dirty);
  // A fresh random id: 36 characters, lower-case hex in groups 8-4-4-4-12.
  void RegenerateId();

  // Torn down before its manager (a scene unloading, the game quitting),
  // a dirty entity hands its last values to the manager's last save.
  void OnDestroy() override;

 private:
  // What a registered listener's calls need, kept in one list beside the
  // entity so that a save reads little memory per listener. The load
  // callbacks name their slot by its place in the list.
  struct ListenerSlot {
    ISavedEntityListener* listener;
    engine::Ref<engine::Object> life;
    bool tracked;
    bool saveFaultLogged = false;
    bool Reachable() const { return !tracked || static_cast<bool>(life); }
  };
  // A listener that throws while reading or writing loses that step only:
  // the other listeners, the load and the save go on.
  void Load(std::size_t slot);
  void Save(std::size_t slot);
  std::string Describe(const ListenerSlot& slot) const;
  std::vector<ListenerSlot> listenerSlots_;
};

}  // namespace EntitySaveSystem
