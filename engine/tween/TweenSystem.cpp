#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <typeinfo>

#include "engine/scene/FaultGuard.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweener.h"

namespace engine {

void TweenSystem::Add(const TweenRef& tween) {
  if (!tween) return;
  tween->createdFrame_ = World::HasCurrent() ? Time::frameCount() : 0;
  tween->plainFloat_ = typeid(*tween) == typeid(Tweener<float>);
  (updating_ ? incoming_ : tweens_).push_back(tween);
}

void TweenSystem::AfterUpdate(float deltaTime, float unscaledDeltaTime) {
  const long long frame = Time::frameCount();
  updating_ = true;
  // Dead entries seen on the way; the list is only compacted when there are
  // some, so a frame where every tween runs on walks the tweens once.
  std::size_t dead = 0;
  // Index loop: the vector does not grow while updating (new tweens wait in incoming_).
  const std::size_t count = tweens_.size();
  // A tween whose setter or callback throws is stopped and logged, and the
  // walk goes on with the next one; the try sits outside the loop so that
  // the loop itself stays as lean as before.
  std::size_t i = 0;
  for (;;) {
    try {
      Walk(i, count, frame, deltaTime, unscaledDeltaTime, dead);
      break;
    } catch (...) {
      Stop(*tweens_[i], std::current_exception());
      ++dead;
      ++i;
    }
  }
  if (tweens_.size() != count) dead = 1;  // cannot happen, but never skip a sweep on a surprise
  // Tweens made by callbacks during this phase take their start values now
  // too; a bounded number of rounds keeps chains of instant tweens finite.
  for (int round = 0; round < 16 && !incoming_.empty(); ++round) {
    std::vector<TweenRef> batch;
    batch.swap(incoming_);
    for (auto& t : batch) {
      if (!t->nested_ && !t->killed_) {
        try {
          t->Advance(0);
        } catch (...) {
          Stop(*t, std::current_exception());
        }
      }
      tweens_.push_back(std::move(t));
    }
    dead = 1;  // callbacks of new tweens may have killed older ones
  }
  tweens_.insert(tweens_.end(), incoming_.begin(), incoming_.end());
  incoming_.clear();
  updating_ = false;
  // A tween killed by a later one's callback after its own turn is counted
  // (and freed) next frame.
  if (dead > 0 || killedDuringUpdate_) Sweep();
  killedDuringUpdate_ = false;
}

void TweenSystem::Stop(Tween& t, std::exception_ptr fault) {
  t.killed_ = true;
  FaultGuard::Report(t.target(), FaultCall::Tween, fault);
}

void TweenSystem::Walk(std::size_t& i, std::size_t count, long long frame, float deltaTime, float unscaledDeltaTime,
                       std::size_t& dead) {
  for (; i < count; ++i) {
    // Tweens are scattered on the heap; asking for a later one early hides
    // most of the wait for its memory.
    if (i + 16 < count) {
      // The per-frame fields and a Tweener's setter and values (about 100
      // bytes from duration_ on); asking three times covers however they
      // straddle cache lines.
      const char* hot = reinterpret_cast<const char*>(&tweens_[i + 16]->duration_);
      __builtin_prefetch(hot);
      __builtin_prefetch(hot + 48);
      __builtin_prefetch(hot + 96);
    }
    Tween& t = *tweens_[i];
    if (t.nested_ || t.killed_) {
      ++dead;
      continue;
    }
    const float dt = t.createdFrame_ == frame ? 0.0f : (t.ignoreTimeScale_ ? unscaledDeltaTime : deltaTime);
    if (t.RunsPlainly()) {
      // The common case, kept out of Advance: started, one loop, under way.
      const float pos = t.position_ + dt;
      if (pos >= 0 && pos < t.duration_) {
        t.position_ = pos;
        const float x = pos / t.duration_;
        const float e = t.useCurve_ ? t.EasedAt(x) : EaseValue(t.ease_, x);
        if (t.plainFloat_)
          static_cast<Tweener<float>&>(t).SetAt(e);
        else
          t.Apply(e, 0);
        if (t.hasOnUpdate_) t.Fire(&Tween::Callbacks::onUpdate);
        dead += t.killed_ | t.nested_;
        continue;
      }
    }
    t.Advance(dt);
    dead += t.killed_ | t.nested_;
  }
}

void TweenSystem::Sweep() {
  std::erase_if(tweens_, [](const TweenRef& t) { return t->killed_ || t->nested_; });
}

int TweenSystem::KillTweensOf(const Object* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  // Copy: completion callbacks may start or kill other tweens.
  std::vector<TweenRef> all = tweens_;
  all.insert(all.end(), incoming_.begin(), incoming_.end());
  for (auto& t : all)
    if (!t->killed_ && !t->nested_ && t->target() == target) {
      t->Kill(complete);
      ++n;
    }
  if (!updating_) Sweep();
  else killedDuringUpdate_ = true;
  return n;
}

void TweenSystem::KillAll(bool complete) {
  std::vector<TweenRef> all = tweens_;
  all.insert(all.end(), incoming_.begin(), incoming_.end());
  for (auto& t : all)
    if (!t->nested_) t->Kill(complete);
  if (!updating_) Sweep();
  else killedDuringUpdate_ = true;
}

std::size_t TweenSystem::activeCount() const {
  std::size_t n = 0;
  for (auto& t : tweens_) n += (!t->killed_ && !t->nested_) ? 1 : 0;
  for (auto& t : incoming_) n += (!t->killed_ && !t->nested_) ? 1 : 0;
  return n;
}

}  // namespace engine
