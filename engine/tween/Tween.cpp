/*
 * Moves a tween along its time line and fires its callbacks on the way. Advance uses up the delay,
 * starts the tween once and passes the new position to Seek, which applies values, counts loop
 * ends and calls Finish at the end. Complete and Kill jump there through GotoEnd, while a sequence
 * drives its parts through SeekNested and RewindNested. A callback may kill the tween, so killed_
 * is tested again before work goes on.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Shorter loops than this (a tenth of a millisecond) play as instant.
constexpr float kShortestDuration = 1e-4f;
constexpr int kMostLoopEndsPerStep = 1000;
}  // namespace

namespace {
long long CurrentFrame() { return World::HasCurrent() ? Time::frameCount() : 0; }
}  // namespace

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  // EasedAt prefers a curve over the named ease, so the curve must be switched off for the new
  // ease to show.
  curve_.reset();
  useCurve_ = false;
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  curve_ = std::make_shared<AnimationCurve>(curve);
  useCurve_ = true;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  delay_ = seconds > 0 ? seconds : 0;
  // Once the tween has started, a new delay is stored without holding up the current run; Restart
  // loads it.
  if (!started_) delayLeft_ = delay_;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
  loopType_ = type;
  return *this;
}

Tween& Tween::SetSpeedBased(bool on) { speedBased_ = on; return *this; }
Tween& Tween::SetIgnoreTimeScale(bool on) { ignoreTimeScale_ = on; return *this; }
Tween& Tween::SetRelative(bool on) { relative_ = on; return *this; }
Tween& Tween::SetAutoKill(bool on) { autoKill_ = on; return *this; }

Tween& Tween::SetTarget(const Object* target) {
  target_ = Ref<Object>(const_cast<Object*>(target));
  // An empty reference alone could mean no target or a destroyed one. This flag lets TargetGone
  // tell them apart.
  hasTarget_ = target != nullptr;
  return *this;
}

Tween::Callbacks& Tween::callbacks() {
  if (!callbacks_) callbacks_ = std::make_unique<Callbacks>();
  return *callbacks_;
}

Tween& Tween::OnStart(std::function<void()> fn) { callbacks().onStart = std::move(fn); return *this; }
Tween& Tween::OnUpdate(std::function<void()> fn) {
  callbacks().onUpdate = std::move(fn);
  // Kept in step with the callback so that Seek's short path can test one flag. Setting an empty
  // function clears it.
  hasOnUpdate_ = static_cast<bool>(callbacks_->onUpdate);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) { callbacks().onStepComplete = std::move(fn); return *this; }
Tween& Tween::OnComplete(std::function<void()> fn) { callbacks().onComplete = std::move(fn); return *this; }
Tween& Tween::OnKill(std::function<void()> fn) { callbacks().onKill = std::move(fn); return *this; }

float Tween::fullDuration() const {
  if (loops_ < 0) return std::numeric_limits<float>::infinity();
  return duration_ * static_cast<float>(loops_);
}

float Tween::EasedAt(float t) const {
  if (useCurve_) return curve_->Evaluate(t < 0 ? 0 : (t > 1 ? 1 : t));
  return EaseValue(ease_, t);
}

WaitUntil Tween::WaitForCompletion() {
  // The condition holds a shared pointer, so the tween stays in memory while a routine waits on
  // it.
  std::shared_ptr<Tween> self = shared_from_this();
  return WaitUntil{[self] { return self->killed_ || self->complete_; }};
}

void Tween::Advance(float dt) {
  if (killed_ || !playing_ || complete_) return;
  if (TargetGone()) {
    killed_ = true;
    return;
  }
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return;
    // Time beyond the delay is not lost: with 0.1 seconds left and a dt of 0.3, the tween moves on
    // by 0.2.
    dt = -delayLeft_;
    delayLeft_ = 0;
  }
  StartIfNeeded();
  if (killed_) return;
  Seek(position_ + dt);
}

void Tween::StartIfNeeded() {
  if (started_) return;
  // Set before any callback runs, so that an onStart which calls Complete does not start the tween
  // a second time.
  started_ = true;
  Startup();
  if (speedBased_) {
    // Until now duration_ held the speed: 10 units at speed 5 become 2 seconds. A negative
    // distance leaves duration_ as a time.
    const float speed = duration_;
    const float distance = SpeedDistance();
    if (distance >= 0) duration_ = speed > 0 ? distance / speed : 0;
  }
  Fire(&Callbacks::onStart);
}

// A yoyo's odd loops run backwards and so end at progress 0; other loops end at 1.
void Tween::ApplyLoopEnd(int loop) {
  const bool back = loopType_ == LoopType::Yoyo && loop % 2 == 1;
  Apply(EasedAt(back ? 0.0f : 1.0f), loop);
}

void Tween::Seek(float pos) {
  if (pos < 0) pos = 0;
  if (loops_ == 1 && pos < duration_) {
    // The common case: one loop, under way.
    position_ = pos;
    // The division is sound because pos is at least 0 and below duration_, which must therefore be
    // positive.
    Apply(EasedAt(pos / duration_), 0);
    if (hasOnUpdate_) Fire(&Callbacks::onUpdate);
    return;
  }
  if (duration_ < kShortestDuration) {
    // Nothing to interpolate: every loop is over at once. A loop shorter
    // than this would only make millions of loop ends a frame.
    const int last = loops_ > 0 ? loops_ - 1 : 0;
    // An endless tween this short arrives with last at 0, so it counts one loop and finishes too.
    position_ = 0;
    ApplyLoopEnd(last);
    Fire(&Callbacks::onUpdate);
    if (killed_) return;
    completedLoops_ = last + 1;
    Fire(&Callbacks::onStepComplete);
    if (killed_) return;
    Finish();
    return;
  }
  const bool endless = loops_ < 0;
  const float total = fullDuration();
  if (pos > total) pos = total;
  int loopsDone = Mathf::ClampToInt(std::floor(static_cast<double>(pos) / duration_));
  if (!endless && loopsDone > loops_) loopsDone = loops_;
  if (loopsDone < completedLoops_) completedLoops_ = loopsDone;  // rewound (a sequence's loop)
  // A frame that passes more loops than this (a huge time scale) reports
  // only the last of them, so one frame never stalls on loop ends.
  if (loopsDone - completedLoops_ > kMostLoopEndsPerStep) completedLoops_ = loopsDone - kMostLoopEndsPerStep;
  while (completedLoops_ < loopsDone) {
    ApplyLoopEnd(completedLoops_);
    // Counted before the callback, so that onStepComplete sees the loop it reports as done.
    ++completedLoops_;
    Fire(&Callbacks::onStepComplete);
    if (killed_) return;
  }
  position_ = pos;
  if (!endless && pos >= total) {
    Fire(&Callbacks::onUpdate);
    if (killed_) return;
    Finish();
    return;
  }
  // With loops of 2 seconds, a position of 3.5 has one loop done and t = 0.75. A yoyo is then on
  // its way back and shows 0.25.
  const float t = (pos - static_cast<float>(loopsDone) * duration_) / duration_;
  const bool back = loopType_ == LoopType::Yoyo && loopsDone % 2 == 1;
  Apply(EasedAt(back ? 1 - t : t), loopsDone);
  Fire(&Callbacks::onUpdate);
}

void Tween::Finish() {
  complete_ = true;
  Fire(&Callbacks::onComplete);
  // A part of a sequence stays alive at its end, since the sequence may rewind it and play it
  // again.
  if (autoKill_ && !nested_ && !killed_) {
    killed_ = true;
    Fire(&Callbacks::onKill);
  }
}

void Tween::GotoEnd() {
  delayLeft_ = 0;
  StartIfNeeded();
  if (killed_ || complete_) return;
  // An endless tween has an infinite full duration, so there is no end to seek to. It ends the
  // loop it is in and finishes there.
  if (loops_ < 0) {
    ApplyLoopEnd(completedLoops_);
    ++completedLoops_;
    Fire(&Callbacks::onUpdate);
    if (!killed_) Finish();
    return;
  }
  Seek(fullDuration());
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete && !complete_ && !TargetGone()) GotoEnd();
  if (killed_) return;
  killed_ = true;
  Fire(&Callbacks::onKill);
}

void Tween::Complete() {
  if (killed_ || complete_ || TargetGone()) return;
  GotoEnd();
}

void Tween::Restart() {
  if (killed_) return;
  complete_ = false;
  playing_ = true;
  completedLoops_ = 0;
  position_ = 0;
  delayLeft_ = delay_;
  createdFrame_ = CurrentFrame();
  // Shows the start value at once, even if a delay follows. started_ stays true, so neither
  // Startup nor onStart runs again.
  if (started_ && !TargetGone()) Apply(EasedAt(0), 0);
}

void Tween::SeekNested(float local) {
  if (killed_ || TargetGone()) return;
  float p = local - delay_;
  if (p < 0) {
    // Before its delay is over an unstarted part is left alone, so its start values are read when
    // its turn comes. A started one is held at its beginning.
    if (!started_) return;
    p = 0;
  }
  StartIfNeeded();
  const float total = fullDuration();
  if (p > total) p = total;
  // Skips a position already shown. Position 0 is let through while incomplete, because a part
  // that has just started has not applied anything yet.
  if (p == position_ && (complete_ || p > 0)) return;
  if (complete_ && p < total) complete_ = false;
  Seek(p);
}

// Puts a started part back to its start value without firing callbacks. An unstarted part has
// changed nothing, so it needs no rewind.
void Tween::RewindNested() {
  if (!started_ || killed_) return;
  complete_ = false;
  completedLoops_ = 0;
  position_ = 0;
  if (!TargetGone()) Apply(EasedAt(0), 0);
}

}  // namespace engine
