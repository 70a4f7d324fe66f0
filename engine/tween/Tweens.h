#pragma once
// Making tweens on the current world: value tweens, delayed calls and
// sequences. Transform shortcuts are in TransformTweens.h; components of
// other subsystems add their own shortcuts on top of To().
#include <functional>
#include <memory>

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweener.h"

namespace engine {

class Tweens {
 public:
  static TweenSystem& System();

  // A running tween of any property, from its value at the start to `end`.
  template <class T>
  static std::shared_ptr<Tweener<T>> To(typename Tweener<T>::Getter getter, typename Tweener<T>::Setter setter,
                                        const T& end, float duration) {
    auto t = std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), end, duration);
    System().Add(t);
    return t;
  }
  // A free-standing number from `from` to `to`, handed to `onValue` at every update.
  static std::shared_ptr<Tweener<float>> Value(float from, float to, float duration, std::function<void(float)> onValue);
  // Calls `fn` once after `delay` seconds: real time by default (pauses do
  // not hold it up), game time with ignoreTimeScale false.
  static TweenRef DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = true);
  // An empty running sequence to fill.
  static std::shared_ptr<Sequence> NewSequence();
  // Registers a tween made by hand (a custom Tween subclass).
  static void Run(const TweenRef& tween) { System().Add(tween); }

  static int KillTweensOf(const Object* target, bool complete = false) { return System().KillTweensOf(target, complete); }
};

}  // namespace engine
