#pragma once
// A component that keeps state under a saved entity. It registers with the
// entity on creation (BaseSaveManager<SaveData>::AddListener(this)), reads its
// values after every load and writes them when a save asks.
namespace EntitySaveSystem {

class SavedEntityData;

class ISavedEntityListener {
 public:
  virtual ~ISavedEntityListener() = default;
  // Write this component's values into the entity's record.
  virtual void SaveState(SavedEntityData& saveData) = 0;
  // Read them back, as a rule with the current values as the defaults.
  virtual void LoadSavedState(SavedEntityData& saveData) = 0;
};

}  // namespace EntitySaveSystem
