#pragma once
// A tween set up in content: what to animate ("Move", "LocalMove", "Scale",
// "Rotate", "LocalRotate", or a kind another subsystem registers, such as a
// fade), the end value, duration, ease, delay and loops. It plays on start
// when autoPlay is on; RebuildAndPlay makes it afresh from the object's
// present state (a tile revealed again, say).
#include <functional>
#include <string>

#include "engine/events/HookableEvent.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenAnimation : public Behaviour {
 public:
  std::string animationType = "Scale";
  Vector3 endValue = Vector3::one();
  // For kinds that animate one number (a fade's alpha).
  float endValueFloat = 1;
  float duration = 1;
  float delay = 0;
  Ease ease = kDefaultEase;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool isRelative = false;
  // Plays from the end value back to the present one.
  bool isFrom = false;
  bool autoPlay = true;
  bool ignoreTimeScale = false;
  HookableEvent<> onComplete;

  // Makes the tween for a kind; register once, from the kind's own source file.
  using Factory = std::function<TweenRef(TweenAnimation&)>;
  static void RegisterKind(const std::string& kind, Factory factory);
  static bool HasKind(const std::string& kind);

  void Start() override;
  void OnDestroy() override;

  // Kills the present tween (without completing it) and plays a new one.
  void RebuildAndPlay();
  void Play();
  void Pause();
  void Restart();
  void Kill(bool complete = false);
  const TweenRef& tween() const { return tween_; }

 private:
  TweenRef tween_;
};

}  // namespace engine
