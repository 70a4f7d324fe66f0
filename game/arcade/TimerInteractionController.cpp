/*
 * Adds frame time to a timer while an interaction runs and calls OnTimeout once it reaches
 * Timeout(). The begin, running and end steps share interactionState and timer, and UpdateProgress
 * draws the bar from both.
 */
#include "game/arcade/TimerInteractionController.h"

#include <algorithm>

#include "engine/data/Reflect.h"
#include "engine/scene/Time.h"
#include "game/arcade/ProgressBar.h"

float TimerInteractionController::Progress() {
  float t = Timeout();
  // A zero timeout would make the share undefined; it counts as done.
  if (t <= 0) return 1;
  return std::min(timer / t, 1.0f);
}

void TimerInteractionController::Start() { UpdateProgress(false); }

// The cast relies on the base handing back an object of this class. The three settings are copied
// here, the running timer is not.
InteractionController* TimerInteractionController::GetInstance() {
  auto* instance = static_cast<TimerInteractionController*>(InteractionController::GetInstance());
  if (!instance) return nullptr;
  instance->repeats = repeats;
  instance->timeout = timeout;
  instance->progress = progress;
  return instance;
}

void TimerInteractionController::OnInteractionBegin() {
  interactionState = InteractionState::TransitionIn;
  timer = 0;
  UpdateProgress(true);
}

void TimerInteractionController::OnInteraction() {
  UpdateProgress(false);
  if (TimerEnabled()) timer += engine::Time::deltaTime();
  if (timer >= Timeout()) {
    OnTimeout();
    if (Repeats()) {
      // Time past the timeout is dropped: with a timeout of 1, a timer at 1.02 restarts at 0, not
      // at 0.02.
      timer = 0;
      UpdateProgress(true);
    } else if (interactionState != InteractionState::None) {
      // OnTimeout may already have put the state to None; the check above keeps End from
      // overwriting that.
      interactionState = InteractionState::End;
    }
  }
}

void TimerInteractionController::OnInteractionEnd() {
  // The base runs first, so UpdateProgress decides whether to hide the bar from the state the base
  // leaves behind.
  InteractionController::OnInteractionEnd();
  timer = 0;
  UpdateProgress(true);
}

void TimerInteractionController::ResetTimer() {
  timer = 0;
  UpdateProgress(true);
}

void TimerInteractionController::UpdateProgress(bool instant) {
  ProgressBar* bar = progress.get();
  if (!bar) return;
  bool shown = interactionState != InteractionState::None && TimerEnabled();
  if (bar->Active() != shown) bar->SetActive(shown);
  bar->SetValue(Progress(), instant);
}

static engine::TypeRegistration<TimerInteractionController> registration("TimerInteractionController", [](auto& t) {
  t.template Base<InteractionController>();
  t.Field("repeats", &TimerInteractionController::repeats);
  t.Field("timeout", &TimerInteractionController::timeout);
  t.Field("progress", &TimerInteractionController::progress);
});
