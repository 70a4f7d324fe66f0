#pragma once
// An experience level (the player's, or a station's): experience gathers
// until it reaches what the current level needs, then the level rises, at
// once or, with level-ups locked, when the game confirms it.
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "game/idle/IdleEntityController.h"
#include "game/save/ISavedEntityListener.h"

namespace IdleFramework {

class LevelModifierController;
class ModifierController;

class LevelController : public IdleEntityController, public EntitySaveSystem::ISavedEntityListener {
 public:
  // The current level (saved); -1 means "not set" and becomes 0 on creation.
  int level = -1;
  // The top level when positive; 0 or negative means no top.
  int maxLevel = -1;
  // Its current modifier is the experience the current level needs.
  engine::Ref<ModifierController> levelModifier;
  std::vector<engine::Ref<LevelModifierController>> modifiers;
  // Reaching the need only locks the level until LevelUp/SetLevel confirms it.
  bool lockLevelUp = false;
  // Experience in the current level (saved); -1 becomes 0 on creation.
  float xp = -1;
  bool levelLocked = false;
  // Whether the last AddXp reached the needed experience.
  bool DidLevelUp = false;
  engine::EventHandler<> OnLevelUp;

  std::string EntityType() const override { return "Level"; }

  int CurrentLevel() const { return level; }
  int MaxLevel() const { return maxLevel; }
  float CurrentXp() const { return xp; }
  // What the current level needs; 0 without a level modifier.
  float CurrentLevelXp() const;
  // 1 at the top level, else xp over the need (not clamped).
  float CurrentLevelProgress() const;
  bool IsMaxLevel() const;

  bool AddXp(float value);
  void LevelUp();
  void SetLevel(int newLevel);

  bool TryGetModifier(const std::string& modifierId, LevelModifierController*& modifier) const;
  LevelModifierController* GetModifier(const std::string& modifierId) const;

  void Awake() override;

  void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
  void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

 private:
  std::string XpKey() const { return prefix + "_xp"; }
  std::string LevelKey() const { return prefix + "_level"; }
};

}  // namespace IdleFramework
