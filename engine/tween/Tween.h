#pragma once
// A time-based interpolation run by the world's TweenSystem. Tweens are held
// by shared pointer: the system keeps the running ones, callers keep what
// they want to kill, restart or wait for later.
//
//   auto t = TransformTweens::Scale(transform, 0, 0.3f);
//   t->SetDelay(1).OnComplete([this] { Destroy(&sceneObject()); });
//
// Timing: a tween made during a frame takes its start values in that frame's
// tween phase (nothing has moved yet) and advances from the next frame on, so
// it lasts its duration measured from the moment it was made.
#include <functional>
#include <memory>

#include "engine/math/AnimationCurve.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

// Restart: every loop runs start → end. Yoyo: every other loop runs back.
// Incremental: every loop goes on from where the last one ended.
enum class LoopType { Restart, Yoyo, Incremental };

class Tween : public std::enable_shared_from_this<Tween> {
 private:
  // Settings read rarely come first, so that what every frame reads (the
  // fields below, then a Tweener's setter and values, declared right after
  // them) lies together in memory.
  struct Callbacks;
  std::shared_ptr<AnimationCurve> curve_;
  std::unique_ptr<Callbacks> callbacks_;
  float delay_ = 0;
  Ref<Object> target_;

 protected:
  float duration_ = 0;
  Ease ease_ = kDefaultEase;
  bool relative_ = false;

 private:
  float position_ = 0;
  float delayLeft_ = 0;
  int loops_ = 1;
  int completedLoops_ = 0;
  long long createdFrame_ = 0;
  LoopType loopType_ = LoopType::Restart;
  bool hasTarget_ = false;
  bool useCurve_ = false;
  bool hasOnUpdate_ = false;
  bool speedBased_ = false;
  bool ignoreTimeScale_ = false;
  bool autoKill_ = true;
  bool started_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool playing_ = true;
  bool nested_ = false;
  // Exactly a Tweener<float> (no subclass): the system sets it directly.
  bool plainFloat_ = false;

 public:
  // A tween that changes nothing: delayed calls and plain timers.
  explicit Tween(float duration = 0) : duration_(duration) {}
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Settings; meant to be chained before the tween starts.
  Tween& SetEase(Ease ease);
  // A designer curve over 0..1 instead of a named ease.
  Tween& SetEase(const AnimationCurve& curve);
  Tween& SetDelay(float seconds);
  // loops < 0: endless. A count of 0 counts as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The duration given at creation is then a speed (units per second); the
  // duration becomes distance / speed once the start value is known. A speed
  // of 0 or less finishes at once rather than never.
  Tween& SetSpeedBased(bool on = true);
  // Real time: neither slowed nor stopped by the global time scale.
  Tween& SetIgnoreTimeScale(bool on = true);
  // The object the tween changes: once it is destroyed the tween stops
  // without touching it again and without calling any callback.
  Tween& SetTarget(const Object* target);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool on = true);
  // Off: a finished tween stays (inactive) so that it can be restarted.
  Tween& SetAutoKill(bool on);

  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnStepComplete(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnKill(std::function<void()> fn);

  // Stops the tween for good. With `complete` it first jumps to its end
  // value and runs its completion callback (an endless tween ends its
  // current loop).
  void Kill(bool complete = false);
  // Jumps to the end and completes; killed as well unless auto-kill is off.
  void Complete();
  void Pause() { playing_ = false; }
  void Play() { playing_ = true; }
  // From the start again, delay included (start values are kept).
  void Restart();

  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return !killed_ && playing_ && !complete_; }
  bool IsComplete() const { return complete_; }
  bool IsStarted() const { return started_; }
  // One loop, in seconds (for speed-based tweens: known once started).
  float duration() const { return duration_; }
  // Every loop (infinite when endless), delay not included.
  float fullDuration() const;
  float delay() const { return delay_; }
  float elapsed() const { return position_; }
  int completedLoops() const { return completedLoops_; }
  int loops() const { return loops_; }
  LoopType loopType() const { return loopType_; }
  bool ignoresTimeScale() const { return ignoreTimeScale_; }
  Object* target() const { return target_.get(); }

  // For a routine: co_await tween->WaitForCompletion(). Also ends when the
  // tween is killed, so that a stopped tween never holds a routine forever.
  WaitUntil WaitForCompletion();

 protected:
  // Reads the start values; called once, when the delay is over.
  virtual void Startup() {}
  // Shows the tween at eased progress `e` (0..1, may overshoot) of loop `loop`.
  virtual void Apply(float e, int loop) {}
  // Distance covered, for speed-based durations (valid after Startup); < 0: none.
  virtual float SpeedDistance() const { return -1; }
  // Checked by a sequence before it moves this tween.
  bool TargetGone() const { return hasTarget_ && !target_; }
  bool hasTarget() const { return hasTarget_; }
  float EasedAt(float t) const;

 private:
  friend class TweenSystem;
  friend class Sequence;
  void Advance(float dt);
  // Started, playing, one loop, no delay left and the target alive: the
  // system can move it on without the general path.
  bool RunsPlainly() const {
    // Plain & on purpose: one test of all the flags rather than a branch each.
    return (started_ & playing_ & !complete_ & (delayLeft_ <= 0) & (loops_ == 1)) && !TargetGone();
  }
  void StartIfNeeded();
  void Seek(float position);
  void ApplyLoopEnd(int loop);
  void GotoEnd();
  void Finish();
  struct Callbacks {
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
  };
  // Most tweens set no callback or one: the five live apart, made on first
  // use, so that a running tween stays small.
  Callbacks& callbacks();
  void Fire(std::function<void()> Callbacks::*which) {
    if (callbacks_ && (*callbacks_).*which) {
      auto fn = (*callbacks_).*which;  // it may replace itself while running
      fn();
    }
  }
  // As a part of a sequence: `local` is time since the part's place in it.
  void SeekNested(float local);
  void RewindNested();
};

using TweenRef = std::shared_ptr<Tween>;

}  // namespace engine
