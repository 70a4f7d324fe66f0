/*
 * Plays a tween described by the fields of a component. animationType picks a factory from a table
 * of kinds, the factory makes the tween from the component, and RebuildAndPlay then applies the
 * shared settings and the completion event. Start, Play and Restart all lead there when no usable
 * tween exists. The registrations at the end give fields and methods the names by which they are
 * reached from outside the code.
 */
#include "engine/tween/TweenAnimation.h"

#include <map>

#include "engine/data/Reflect.h"
#include "engine/platform/Log.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace engine {

namespace {

// The map is created on first use. RegisterKind may run during static initialisation, where the
// order between source files is not fixed, so a plain global might not exist yet.
std::map<std::string, TweenAnimation::Factory>& Kinds() {
  static std::map<std::string, TweenAnimation::Factory> kinds;
  return kinds;
}

template <class T>
TweenRef WithFrom(std::shared_ptr<Tweener<T>> t, bool from) {
  // From belongs to the typed tweener, not to Tween, so it must be called before the pointer is
  // turned into a TweenRef.
  t->From(from);
  return t;
}

// Runs during static initialisation, which puts the built-in kinds in the table without a call
// from elsewhere.
const bool builtIn = [] {
  TweenAnimation::RegisterKind("Move", [](TweenAnimation& a) {
    return WithFrom(TransformTweens::Move(a.transform(), a.endValue, a.duration), a.isFrom);
  });
  TweenAnimation::RegisterKind("LocalMove", [](TweenAnimation& a) {
    return WithFrom(TransformTweens::LocalMove(a.transform(), a.endValue, a.duration), a.isFrom);
  });
  TweenAnimation::RegisterKind("Scale", [](TweenAnimation& a) {
    return WithFrom(TransformTweens::Scale(a.transform(), a.endValue, a.duration), a.isFrom);
  });
  // Here endValue holds absolute Euler angles interpolated as numbers, so values beyond 360 give
  // full turns.
  TweenAnimation::RegisterKind("Rotate", [](TweenAnimation& a) {
    return TransformTweens::Rotate(a.transform(), a.endValue, a.duration, RotateMode::FastBeyond360);
  });
  TweenAnimation::RegisterKind("LocalRotate", [](TweenAnimation& a) {
    return TransformTweens::LocalRotate(a.transform(), a.endValue, a.duration, RotateMode::FastBeyond360);
  });
  return true;
}();

}  // namespace

// Registering a name again replaces the earlier factory.
void TweenAnimation::RegisterKind(const std::string& kind, Factory factory) { Kinds()[kind] = std::move(factory); }

bool TweenAnimation::HasKind(const std::string& kind) { return Kinds().count(kind) > 0; }

void TweenAnimation::Start() {
  if (autoPlay) RebuildAndPlay();
}

void TweenAnimation::OnDestroy() { Kill(); }

void TweenAnimation::RebuildAndPlay() {
  // The old tween goes first; otherwise two tweens would pull at the same transform. This also
  // means that an unknown type leaves the component with no tween.
  Kill();
  auto it = Kinds().find(animationType);
  if (it == Kinds().end()) {
    Log::Error("TweenAnimation on '" + sceneObject().Path() + "': no animation type '" + animationType + "'");
    return;
  }
  tween_ = it->second(*this);
  // A factory may return null, which leaves the component without a tween.
  if (!tween_) return;
  tween_->SetEase(ease).SetDelay(delay).SetLoops(loops, loopType).SetRelative(isRelative).SetIgnoreTimeScale(ignoreTimeScale);
  // The tween is shared and may be held elsewhere for longer than this component lives. The
  // reference is checked when the callback runs, where a captured this could dangle.
  Ref<TweenAnimation> self(this);
  tween_->OnComplete([self] {
    if (TweenAnimation* a = self.get()) a->onComplete.Invoke();
  });
}

void TweenAnimation::Play() {
  // A paused tween resumes where it stopped. One that finished has been killed by auto-kill, so it
  // is built anew.
  if (tween_ && tween_->IsActive()) tween_->Play();
  else RebuildAndPlay();
}

void TweenAnimation::Pause() {
  if (tween_) tween_->Pause();
}

void TweenAnimation::Restart() {
  // A live tween keeps the start values it has read; a rebuilt one reads them afresh.
  if (tween_ && tween_->IsActive()) tween_->Restart();
  else RebuildAndPlay();
}

void TweenAnimation::Kill(bool complete) {
  if (tween_) tween_->Kill(complete);
  tween_.reset();
}

static EnumRegistration<LoopType> loopEnum("LoopType", {{"Restart", LoopType::Restart},
                                                        {"Yoyo", LoopType::Yoyo},
                                                        {"Incremental", LoopType::Incremental}});

static TypeRegistration<TweenAnimation> registration("TweenAnimation", [](auto& t) {
  t.template Base<Behaviour>();
  // These strings are separate from the C++ identifiers, so renaming a member does not rename its
  // field.
  t.Field("animationType", &TweenAnimation::animationType);
  t.Field("endValue", &TweenAnimation::endValue);
  t.Field("endValueFloat", &TweenAnimation::endValueFloat);
  // Seconds; an hour is already more than any animation of the game.
  t.Field("duration", &TweenAnimation::duration).Range(0, 3600);
  t.Field("delay", &TweenAnimation::delay).Range(0, 3600);
  t.Field("ease", &TweenAnimation::ease);
  // -1 loops for ever.
  t.Field("loops", &TweenAnimation::loops).Range(-1, 1e6);
  t.Field("loopType", &TweenAnimation::loopType);
  t.Field("isRelative", &TweenAnimation::isRelative);
  t.Field("isFrom", &TweenAnimation::isFrom);
  t.Field("autoPlay", &TweenAnimation::autoPlay);
  t.Field("ignoreTimeScale", &TweenAnimation::ignoreTimeScale);
  t.Field("onComplete", &TweenAnimation::onComplete);
  t.Method("RebuildAndPlay", &TweenAnimation::RebuildAndPlay);
  t.Method("Play", &TweenAnimation::Play);
  t.Method("Restart", &TweenAnimation::Restart);
  t.Method("Pause", &TweenAnimation::Pause);
});

}  // namespace engine
