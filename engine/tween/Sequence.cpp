/*
 * Plays tweens and callbacks on a shared time line. The building methods put items into a list
 * sorted by start time and stretch duration_ to fit. Apply turns progress into a time, and ApplyAt
 * passes that time to every part and fires the callbacks that are due.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

namespace engine {

Sequence::Sequence() { ease_ = Ease::Linear; }

void Sequence::Place(float start, const TweenRef& tween) {
  if (!tween || tween.get() == this) return;
  Tween& t = *tween;
  t.nested_ = true;
  t.playing_ = true;
  // An endless part would have no finite end to add to duration_, so it plays once.
  if (t.loops_ < 0) t.loops_ = 1;
  if (!hasTarget() && t.hasTarget_) SetTarget(t.target());
  Item item;
  item.tween = tween;
  item.start = start;
  // Stable by start time, so that parts and callbacks at one moment keep the order they were added in.
  auto at = std::upper_bound(items_.begin(), items_.end(), start, [](float s, const Item& i) { return s < i.start; });
  items_.insert(at, std::move(item));
  // Join starts at this moment. Callbacks and intervals leave it alone, so Join still refers to
  // the last tween placed.
  lastStart_ = start;
  // Append starts at this maximum: after a part of 2 seconds joined by one of 3, the next begins
  // at 3.
  duration_ = std::max(duration_, start + t.delay_ + t.fullDuration());
}

void Sequence::PlaceCallback(float start, std::function<void()> fn) {
  Item item;
  item.callback = std::move(fn);
  item.start = start;
  auto at = std::upper_bound(items_.begin(), items_.end(), start, [](float s, const Item& i) { return s < i.start; });
  items_.insert(at, std::move(item));
  duration_ = std::max(duration_, start);
}

Sequence& Sequence::Append(const TweenRef& tween) {
  Place(duration_, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (seconds > 0) duration_ += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  PlaceCallback(duration_, std::move(fn));
  return *this;
}

Sequence& Sequence::Insert(float time, const TweenRef& tween) {
  Place(time > 0 ? time : 0, tween);
  return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
  PlaceCallback(time > 0 ? time : 0, std::move(fn));
  return *this;
}

Sequence& Sequence::Join(const TweenRef& tween) {
  Place(lastStart_, tween);
  return *this;
}

void Sequence::Apply(float e, int loop) {
  if (loop != currentLoop_) {
    currentLoop_ = loop;
    lastTime_ = 0;
    if (loopType() != LoopType::Yoyo)
      for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->tween) it->tween->RewindNested();
        it->fired = false;
      }
  }
  float time = e * duration_;
  // An ease that overshoots must not lead outside the time line.
  if (time < 0) time = 0;
  if (time > duration_) time = duration_;
  if (time > lastTime_) {
    // A long step (a slow frame, a completion) passes through every moment
    // where something starts or ends, so that they happen in time-line order.
    std::vector<float> moments;
    // Gathered before anything is applied, because callbacks may change items_. A step from 0 to 5
    // over parts ending at 2 and 4 stops at both before reaching 5.
    for (const Item& item : items_) {
      const float end = item.tween ? item.start + item.tween->delay_ + item.tween->fullDuration() : item.start;
      if (item.start > lastTime_ && item.start < time) moments.push_back(item.start);
      if (end > lastTime_ && end < time) moments.push_back(end);
    }
    std::sort(moments.begin(), moments.end());
    for (float m : moments) {
      ApplyAt(m);
      // A callback may have ended the sequence.
      if (!IsActive()) return;
    }
  }
  lastTime_ = time;
  ApplyAt(time);
}

void Sequence::ApplyAt(float time) {
  // Indexes: a callback may append to this sequence.
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!IsActive()) return;
    Item& item = items_[i];
    if (!item.tween) {
      if (!item.fired && time >= item.start) {
        // Set before the call, so a nested pass cannot fire it twice.
        item.fired = true;
        // Copied because an append inside the callback can move the items and invalidate the
        // reference.
        auto fn = item.callback;
        if (fn) fn();
      }
      continue;
    }
    TweenRef part = item.tween;  // kept alive while it runs
    // Negative for a part whose start has not been reached yet.
    part->SeekNested(time - item.start);
  }
}

}  // namespace engine
