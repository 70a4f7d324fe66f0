/*
 * Keeps the stored vibration choice, the plug-in's switch and the listeners in step. Init,
 * SetActive and the plain Toggle all pass through the two-argument Toggle, while Active reads the
 * plug-in rather than the store. The remaining methods each send one pulse.
 */
#include "game/core/HapticsManager.h"

#include "engine/data/Reflect.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PreferenceStore.h"

using engine::Haptics;
using engine::HapticType;

// Only a stored 1 means on; a missing key defaults to 1. Going through Toggle writes the value
// back and raises OnToggle, so listeners also hear of the initial state.
void HapticsManager::Init() { Toggle(engine::PreferenceStore::Current().GetInt(kHapticsKey, 1) == 1, false); }

bool HapticsManager::Active() const { return Haptics::hapticsActive(); }

// Flips what the plug-in reports, so Init should run first for the stored choice to be the one
// reversed.
void HapticsManager::Toggle() { Toggle(!Active(), false); }

void HapticsManager::Toggle(bool active, bool /*notify*/) {
  engine::PreferenceStore::Current().SetInt(kHapticsKey, active ? 1 : 0);
  Haptics::SetHapticsActive(active);
  // Raised last, once both the store and the plug-in have the new value.
  OnToggle.Invoke(this, engine::EventArgs{});
}

void HapticsManager::Warning() { Haptics::Pulse(HapticType::Warning); }
void HapticsManager::Failure() { Haptics::Pulse(HapticType::Failure); }
void HapticsManager::Success() { Haptics::Pulse(HapticType::Success); }
void HapticsManager::Light() { Haptics::Pulse(HapticType::LightImpact); }
void HapticsManager::Medium() { Haptics::Pulse(HapticType::MediumImpact); }
void HapticsManager::Heavy() { Haptics::Pulse(HapticType::HeavyImpact); }
// The plug-in has no separate plain buzz; a medium impact is the closest feel.
void HapticsManager::Default() { Haptics::Pulse(HapticType::MediumImpact); }
void HapticsManager::Vibrate() { Haptics::Pulse(HapticType::MediumImpact); }
void HapticsManager::Selection() { Haptics::Pulse(HapticType::Selection); }

static engine::TypeRegistration<HapticsManager> registration("HapticsManager", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Method("Init", &HapticsManager::Init);
  // Toggle is overloaded, so a lambda picks the version without arguments.
  t.Method("Toggle", 0, [](HapticsManager& self, const engine::MethodArg&) { self.Toggle(); });
  t.Method("SetActive", &HapticsManager::SetActive);
  t.Method("Warning", &HapticsManager::Warning);
  t.Method("Failure", &HapticsManager::Failure);
  t.Method("Success", &HapticsManager::Success);
  t.Method("Light", &HapticsManager::Light);
  t.Method("Medium", &HapticsManager::Medium);
  t.Method("Heavy", &HapticsManager::Heavy);
  t.Method("Default", &HapticsManager::Default);
  t.Method("Vibrate", &HapticsManager::Vibrate);
  t.Method("Selection", &HapticsManager::Selection);
});
