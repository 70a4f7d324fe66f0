/*
 * Gathers experience against a need read from the level modifier and turns it into levels. AddXp
 * either calls SetLevel at once or, with lockLevelUp on, sets levelLocked and leaves the rise to a
 * later LevelUp or SetLevel. Both paths invalidate the entity and mark it dirty for saving;
 * SetLevel then fires OnLevelUp last, when the new level and the emptied experience are in place.
 */
#include "game/idle/LevelController.h"

#include "engine/data/Reflect.h"
#include "game/idle/LevelModifierController.h"
#include "game/idle/ModifierController.h"
#include "game/save/BaseSaveManager.h"
#include "game/save/SaveData.h"
#include "game/save/SavedEntityData.h"

namespace IdleFramework {

using Saves = EntitySaveSystem::BaseSaveManager<EntitySaveSystem::SaveData>;

float LevelController::CurrentLevelXp() const { return levelModifier ? levelModifier->CurrentModifier() : 0.0f; }

float LevelController::CurrentLevelProgress() const {
  if (IsMaxLevel()) return 1;
  // Experience 30 of a needed 120 gives 0.25. A level waiting for confirmation can show more than
  // 1, since xp keeps the surplus until SetLevel clears it.
  return xp / CurrentLevelXp();
}

bool LevelController::IsMaxLevel() const { return maxLevel > 0 && level == maxLevel; }

bool LevelController::AddXp(float value) {
  // A level waiting for confirmation takes no more experience.
  if (lockLevelUp && levelLocked) return false;
  if (IsMaxLevel()) return false;
  xp += value;
  bool reached = xp >= CurrentLevelXp();
  // Set before SetLevel runs, so an OnLevelUp listener already reads this call's result.
  DidLevelUp = reached;
  if (reached) {
    if (lockLevelUp) levelLocked = true;
    else SetLevel(level + 1);
  }
  Invalidate();
  Saves::SetDirty(this, false);
  return reached;
}

void LevelController::LevelUp() { SetLevel(level + 1); }

void LevelController::SetLevel(int newLevel) {
  // With lockLevelUp on, a change passes only while levelLocked is set, so LevelUp does nothing
  // before the need is reached.
  if ((lockLevelUp && !levelLocked) || newLevel == level) return;
  levelLocked = false;
  // Surplus experience is dropped: with a need of 100, going from 90 to 120 starts the next level
  // at 0, not 20.
  xp = 0;
  level = newLevel;
  Invalidate();
  Saves::SetDirty(this, false);
  OnLevelUp.Invoke(this, engine::EventArgs{});
}

bool LevelController::TryGetModifier(const std::string& modifierId, LevelModifierController*& modifier) const {
  modifier = GetModifier(modifierId);
  return modifier != nullptr;
}

LevelModifierController* LevelController::GetModifier(const std::string& modifierId) const {
  for (const auto& m : modifiers)
    if (m && m->id == modifierId) return m.get();
  return nullptr;
}

void LevelController::Awake() {
  Saves::AddListener(this);
  if (level == -1) level = 0;
  if (xp == -1) xp = 0;
}

void LevelController::SaveState(EntitySaveSystem::SavedEntityData& saveData) {
  saveData.SetValue(XpKey(), xp);
  saveData.SetValue(LevelKey(), level);
}

// Read directly: dependents catch up at the level's before-first-frame
// validation, which runs after the save manager's load.
void LevelController::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) {
  level = saveData.GetValue(LevelKey(), level);
  xp = saveData.GetValue(XpKey(), xp);
}

static engine::TypeRegistration<LevelController> registration("LevelController", [](auto& t) {
  t.template Base<IdleEntityController>();
  t.Field("level", &LevelController::level);
  t.Field("maxLevel", &LevelController::maxLevel);
  t.Field("levelModifier", &LevelController::levelModifier);
  t.Field("modifiers", &LevelController::modifiers);
  t.Field("lockLevelUp", &LevelController::lockLevelUp);
  t.Field("xp", &LevelController::xp);
  t.Method("AddXp", &LevelController::AddXp);
  t.Method("LevelUp", &LevelController::LevelUp);
  t.Method("SetLevel", &LevelController::SetLevel);
});

}  // namespace IdleFramework
