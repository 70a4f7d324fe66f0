/*
 * Holds one integer and carries it to and from a saved entity's record. Awake subscribes the
 * component to the save manager, and SetValue stores a number and then marks the component dirty
 * there. Saving and loading must use the same key.
 */
#include "game/save/SavedObjectController.h"

#include "engine/data/Reflect.h"
#include "game/save/BaseSaveManager.h"
#include "game/save/SaveData.h"

namespace EntitySaveSystem {

void SavedObjectController::Awake() { BaseSaveManager<SaveData>::AddListener(this); }

void SavedObjectController::SetValue(int newValue) {
  value = newValue;
  BaseSaveManager<SaveData>::SetDirty(this, false);
}

void SavedObjectController::SaveState(SavedEntityData& saveData) { saveData.SetValue("value", value); }

void SavedObjectController::LoadSavedState(SavedEntityData& saveData) { value = saveData.GetValue("value", 0); }

static engine::TypeRegistration<SavedObjectController> registration("SavedObjectController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("value", &SavedObjectController::value);
  t.Method("SetValue", &SavedObjectController::SetValue);
});

}  // namespace EntitySaveSystem
