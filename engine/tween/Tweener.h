#pragma once
// A tween of one value reached through a getter and a setter. This is the
// extension point for every property tween: a component that wants its own
// shortcut (a canvas group's fade, a material colour, a slider value) makes
// a Tweener over its property and sets itself as the target, e.g.
//
//   auto t = Tweens::To<float>([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 0.0f, 0.6f);
//   t->SetTarget(g);
#include <functional>
#include <utility>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenTraits.h"

namespace engine {

template <class T>
class Tweener : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  Tweener(Getter getter, Setter setter, T endValue, float duration)
      : Tween(duration), setter_(std::move(setter)), getter_(std::move(getter)), endValue_(endValue) {}

  // Starts from this value instead of the one read when the tween starts.
  Tweener& SetStartValue(const T& value) {
    from_ = value;
    hasFrom_ = true;
    return *this;
  }
  // Runs backwards: from the end value to the value the property had at the start.
  Tweener& From(bool on = true) {
    isFrom_ = on;
    return *this;
  }
  const T& startValue() const { return start_; }
  const T& endValue() const { return end_; }

 protected:
  void Startup() override {
    const T current = hasFrom_ ? from_ : (getter_ ? getter_() : T{});
    const T target = relative_ ? TweenTraits<T>::Add(current, endValue_) : endValue_;
    start_ = isFrom_ ? target : current;
    end_ = isFrom_ ? current : target;
  }
  void Apply(float e, int loop) override {
    if (!setter_) return;
    if (loopType() == LoopType::Incremental && loop > 0)
      setter_(TweenTraits<T>::Add(TweenTraits<T>::Lerp(start_, end_, e), TweenTraits<T>::Step(start_, end_, loop)));
    else
      setter_(TweenTraits<T>::Lerp(start_, end_, e));
  }
  float SpeedDistance() const override { return TweenTraits<T>::Distance(start_, end_); }

 private:
  friend class TweenSystem;
  // The system's path for a plain float tween under way (first loop): the
  // same value Apply sets, without the virtual call.
  void SetAt(float e) {
    if (setter_) setter_(TweenTraits<T>::Lerp(start_, end_, e));
  }
  // What every update reads first.
  Setter setter_;
  T start_{};
  T end_{};
  Getter getter_;
  T endValue_;
  T from_{};
  bool hasFrom_ = false;
  bool isFrom_ = false;
};

}  // namespace engine
