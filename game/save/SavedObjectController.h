#pragma once
// The smallest saved component: one int under "value".
#include "engine/scene/Behaviour.h"
#include "game/save/ISavedEntityListener.h"

namespace EntitySaveSystem {

class SavedObjectController : public engine::Behaviour, public ISavedEntityListener {
 public:
  int value = 0;

  void Awake() override;
  void SetValue(int newValue);
  void SaveState(SavedEntityData& saveData) override;
  void LoadSavedState(SavedEntityData& saveData) override;
};

}  // namespace EntitySaveSystem
