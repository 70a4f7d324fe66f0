/*
 * Registers the trigger and its template base under their type names, with the trigger fields on
 * the base, so the derived type adds none.
 */
#include "game/arcade/UpgradeBoardTrigger.h"

#include "engine/data/Reflect.h"

static engine::TypeRegistration<PopupTriggerController<UpgradeBoardPopup>> baseRegistration(
    "PopupTriggerController<UpgradeBoardPopup>", [](auto& t) { RegisterPopupTriggerFields<UpgradeBoardPopup>(t); });

static engine::TypeRegistration<UpgradeBoardTrigger> registration("UpgradeBoardTrigger", [](auto& t) {
  t.template Base<PopupTriggerController<UpgradeBoardPopup>>();
});
