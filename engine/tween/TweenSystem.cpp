#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {

void TweenSystem::Add(const TweenRef& tween) {
  if (!tween) return;
  tween->createdFrame_ = World::HasCurrent() ? Time::frameCount() : 0;
  (updating_ ? incoming_ : tweens_).push_back(tween);
}

void TweenSystem::AfterUpdate(float deltaTime, float unscaledDeltaTime) {
  const long long frame = Time::frameCount();
  updating_ = true;
  // Index loop: the vector does not grow while updating (new tweens wait in incoming_).
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    Tween& t = *tweens_[i];
    if (t.nested_ || t.killed_) continue;
    const float dt = t.createdFrame_ == frame ? 0.0f : (t.ignoreTimeScale_ ? unscaledDeltaTime : deltaTime);
    t.Advance(dt);
  }
  // Tweens made by callbacks during this phase take their start values now
  // too; a bounded number of rounds keeps chains of instant tweens finite.
  for (int round = 0; round < 16 && !incoming_.empty(); ++round) {
    std::vector<TweenRef> batch;
    batch.swap(incoming_);
    for (auto& t : batch) {
      if (!t->nested_ && !t->killed_) t->Advance(0);
      tweens_.push_back(std::move(t));
    }
  }
  tweens_.insert(tweens_.end(), incoming_.begin(), incoming_.end());
  incoming_.clear();
  updating_ = false;
  Sweep();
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
  return n;
}

void TweenSystem::KillAll(bool complete) {
  std::vector<TweenRef> all = tweens_;
  all.insert(all.end(), incoming_.begin(), incoming_.end());
  for (auto& t : all)
    if (!t->nested_) t->Kill(complete);
  if (!updating_) Sweep();
}

std::size_t TweenSystem::activeCount() const {
  std::size_t n = 0;
  for (auto& t : tweens_) n += (!t->killed_ && !t->nested_) ? 1 : 0;
  for (auto& t : incoming_) n += (!t->killed_ && !t->nested_) ? 1 : 0;
  return n;
}

}  // namespace engine
