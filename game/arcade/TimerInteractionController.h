#pragma once
// Counts a fixed time while the actor stays; at the timeout it fires, then
// starts over or ends. The count may be shown on a progress bar.
#include "engine/scene/Ref.h"
#include "game/arcade/InteractionController.h"

class ProgressBar;

class TimerInteractionController : public InteractionController {
 public:
  bool repeats = true;
  float timeout = 1;
  engine::Ref<ProgressBar> progress;
  float timer = 0;

  // Slots of its own, after the controller's.
  virtual bool Repeats() { return repeats; }
  virtual float Timeout() { return timeout; }
  virtual float Progress();
  virtual bool TimerEnabled() { return true; }
  virtual void OnTimeout() {}

  void Start() override;
  InteractionController* GetInstance() override;
  void OnInteractionBegin() override;
  void OnInteraction() override;
  void OnInteractionEnd() override;

  void ResetTimer();
  void UpdateProgress(bool instant);
};
