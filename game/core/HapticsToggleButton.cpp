/*
 * Links a settings button to the haptics manager. Both Start and Execute change the manager first
 * and then redraw through ShowState, which reads the state back instead of keeping a copy.
 */
#include "game/core/HapticsToggleButton.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/core/HapticsManager.h"

void HapticsToggleButton::Start() {
  // Init must come before ShowState, or the label would show the plug-in's state before the stored
  // choice was applied.
  HapticsManager::Instance()->Init();
  ShowState();
}

void HapticsToggleButton::Execute() {
  HapticsManager* haptics = HapticsManager::Instance();
  haptics->Toggle();
  // The pulse says "on" on the device itself; while off it does nothing.
  haptics->Selection();
  ShowState();
}

// Label and face are each optional. It runs only when called, so a change made elsewhere needs
// another call to show.
void HapticsToggleButton::ShowState() {
  const bool on = HapticsManager::Instance()->Active();
  if (label) label->SetText(on ? onText : offText);
  if (face) face->SetColor(on ? onColor : offColor);
}

static engine::TypeRegistration<HapticsToggleButton> registration("HapticsToggleButton", [](auto& t) {
  t.template Base<ButtonAction>();
  t.Field("label", &HapticsToggleButton::label);
  t.Field("onText", &HapticsToggleButton::onText);
  t.Field("offText", &HapticsToggleButton::offText);
  t.Field("face", &HapticsToggleButton::face);
  t.Field("onColor", &HapticsToggleButton::onColor);
  t.Field("offColor", &HapticsToggleButton::offColor);
});
