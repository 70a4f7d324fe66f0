/*
 * Registers the popup and its template base under their type names; the base registration is the
 * one that carries the popup fields.
 */
#include "game/arcade/UpgradeBoardPopup.h"

#include "engine/data/Reflect.h"

static engine::TypeRegistration<PopupController<UpgradeBoardPopup>> baseRegistration(
    "PopupController<UpgradeBoardPopup>", [](auto& t) { RegisterPopupFields<UpgradeBoardPopup>(t); });

static engine::TypeRegistration<UpgradeBoardPopup> registration("UpgradeBoardPopup", [](auto& t) {
  t.template Base<PopupController<UpgradeBoardPopup>>();
});
