#pragma once
// A tween made of tweens and callbacks placed on one time line. Its parts
// stop running on their own once added: the sequence moves them, so their
// start values are read when the sequence reaches them. The sequence's own
// ease (linear by default) warps the whole time line; its parts keep theirs.
//
//   auto s = Tweens::NewSequence();
//   s->Append(TransformTweens::Scale(t, 1, 0.15f)).AppendCallback(show).Append(TransformTweens::Scale(t, 0, 0.15f));
//   s->Insert(0, TransformTweens::Rotate(t, {360, 360, 360}, 0.3f, RotateMode::WorldAxisAdd));
//
// A part's loops count in its length (an endless part counts one loop); a
// speed-based part keeps the duration it was given.
#include <functional>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
 public:
  Sequence();

  // At the end of the time line.
  Sequence& Append(const TweenRef& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  // At `time` seconds of the time line (it grows when needed).
  Sequence& Insert(float time, const TweenRef& tween);
  Sequence& InsertCallback(float time, std::function<void()> fn);
  // With the part appended or inserted last (same start time).
  Sequence& Join(const TweenRef& tween);

 protected:
  void Apply(float e, int loop) override;

 private:
  struct Item {
    TweenRef tween;
    std::function<void()> callback;
    float start = 0;
    bool fired = false;
  };
  void Place(float start, const TweenRef& tween);
  void PlaceCallback(float start, std::function<void()> fn);
  void ApplyAt(float time);
  std::vector<Item> items_;
  float lastStart_ = 0;
  int currentLoop_ = 0;
  float lastTime_ = 0;
};

}  // namespace engine
