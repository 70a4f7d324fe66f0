#pragma once
// The game's front for vibration feedback: keeps the player's on/off choice
// in the preference store, hands it to the haptics plug-in and offers one
// operation per pulse kind, so buttons and wired events need not know the
// plug-in.
#include "engine/events/Event.h"
#include "game/core/Singleton.h"

class HapticsManager : public Singleton<HapticsManager> {
 public:
  static constexpr const char* kHapticsKey = "haptics";

  // Raised on every Toggle, with the manager as sender.
  engine::EventHandler<> OnToggle;

  // Applies the stored choice (on when nothing is stored).
  void Init();
  // The plug-in's global switch.
  bool Active() const;
  void SetActive(bool value) { Toggle(value, false); }
  void Toggle();
  // `notify` is accepted for callers that pass it; the event is raised either way.
  void Toggle(bool active, bool notify);

  void Warning();
  void Failure();
  void Success();
  void Light();
  void Medium();
  void Heavy();
  void Default();
  void Vibrate();
  void Selection();
};
