/*
 * Builds value tweens, delayed calls and sequences, and hands each to the current world's
 * TweenSystem, which then advances it.
 */
#include "engine/tween/Tweens.h"

#include "engine/scene/World.h"

namespace engine {

TweenSystem& Tweens::System() { return World::Current().System<TweenSystem>(); }

std::shared_ptr<Tweener<float>> Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
  // The null getter is never called, because SetStartValue makes Startup take `from`.
  auto t = std::make_shared<Tweener<float>>(
      nullptr, [fn = std::move(onValue)](const float& v) { if (fn) fn(v); }, to, duration);
  t->SetStartValue(from);
  System().Add(t);
  return t;
}

TweenRef Tweens::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
  // Zero duration: the delay alone sets when completion calls `fn`.
  auto t = std::make_shared<Tween>(0.0f);
  t->SetDelay(delay).SetIgnoreTimeScale(ignoreTimeScale).OnComplete(std::move(fn));
  System().Add(t);
  return t;
}

std::shared_ptr<Sequence> Tweens::NewSequence() {
  auto s = std::make_shared<Sequence>();
  System().Add(s);
  return s;
}

}  // namespace engine
