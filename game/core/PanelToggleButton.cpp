/*
 * Flips the panel's own active flag on each click, so the next click undoes the last; without a
 * panel nothing happens.
 */
#include "game/core/PanelToggleButton.h"

#include "engine/data/Reflect.h"
#include "game/core/ObjectExtensions.h"

void PanelToggleButton::Execute() {
  if (panel) ObjectExtensions::ToggleActive(*panel, !panel->activeSelf());
}

static engine::TypeRegistration<PanelToggleButton> registration("PanelToggleButton", [](auto& t) {
  t.template Base<ButtonAction>();
  t.Required("panel", &PanelToggleButton::panel);
});
