#pragma once
// The pay pad of a locked tile. It shows the price once the tile borders open
// floor, takes currency step by step while the player stands on it, sends the
// paid coins flying into the pad and unlocks the tile when nothing is owed.
// A tile-counting currency may gate it: the player must hold enough of it
// first (a pad without one needs nothing).
//
// What is still owed is saved in the tile's record, with the price it is
// owed against, so a part payment survives a launch.
#include <string>

#include "engine/events/HookableEvent.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/arcade/ProgressBar.h"
#include "game/arcade/ResourceGenerator.h"
#include "game/arcade/StepInteractionController.h"
#include "game/arcade/TileController.h"
#include "game/idle/CurrencyAmount.h"
#include "game/idle/CurrencyData.h"
#include "game/save/ISavedEntityListener.h"

class TileUnlockInteractionTrigger : public StepInteractionController, public EntitySaveSystem::ISavedEntityListener {
 public:
  float minSpend = 1;
  float maxSpend = 100;
  engine::Ref<ResourceGenerator> generator;
  engine::Ref<IdleFramework::CurrencyData> tileCurrency;
  float tilesRequiredToUnlock = 0;
  // The price; each payment draws its value down.
  IdleFramework::CurrencyAmount unlockCost;
  engine::Ref<engine::Transform> tileContainer;
  engine::Ref<engine::Transform> costContainer;
  engine::Ref<engine::Text> costLabel;
  engine::Ref<engine::Transform> coinIcon;
  engine::Ref<engine::Transform> tileIcon;
  // Optional: the share of the price paid so far.
  engine::Ref<ProgressBar> progress;
  engine::HookableEvent<> onUnlock;
  // Raised after every take, for the feedback a payment deserves (a punch
  // of the price sign, say).
  engine::HookableEvent<> onPay;

  TileController* Tile() const { return tile.get(); }
  bool Unlocked() const { return unlocked; }
  float CurrentStepAmount() const { return GrowingAmount(minSpend, maxSpend); }
  // The price as it was set, before any payment.
  float Price() const { return price; }
  // Whether the player holds enough of the tile currency.
  bool EnoughTiles() const;
  // Whether the price sign is up: the tile is locked, can be paid for and
  // borders an open tile.
  bool ShowsCost() const;

  bool IsInteractable() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;
  bool CanStepInteraction() override;
  void OnStepInteraction() override;

  void UpdateState();
  void UpdateCost();

  void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
  void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;
  // "<tile prefix>_pad_<currency id>" + what ("_value", "_price").
  std::string Key(const char* what) const;

 private:
  void OnTileUnlock();
  void UpdateCost(bool instant);
  engine::Ref<TileController> tile;
  engine::Ref<TileController> subscribed;
  bool unlocked = false;
  float price = 0;
};
