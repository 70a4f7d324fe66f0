#pragma once
// Runs the world's tweens in the frame's system phase, after the animators.
// Game code reaches it through Tweens (engine/tween/Tweens.h).
#include <cstddef>
#include <exception>
#include <vector>

#include "engine/scene/WorldSystem.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenSystem : public WorldSystem {
 public:
  static constexpr int kOrder = 200;
  int order() const override { return kOrder; }

  // Starts running a tween (the factories call this).
  void Add(const TweenRef& tween);
  void AfterUpdate(float deltaTime, float unscaledDeltaTime) override;

  // Kills every tween whose target is `target`; returns how many.
  int KillTweensOf(const Object* target, bool complete = false);
  void KillAll(bool complete = false);
  // Tweens still held by the system (running, waiting or paused).
  std::size_t activeCount() const;

 private:
  void Sweep();
  // Moves tweens i..count-1 on by one frame; `i` tells a caller that catches
  // which tween threw.
  void Walk(std::size_t& i, std::size_t count, long long frame, float deltaTime, float unscaledDeltaTime, std::size_t& dead);
  void Stop(Tween& t, std::exception_ptr fault);
  std::vector<TweenRef> tweens_;
  std::vector<TweenRef> incoming_;
  bool updating_ = false;
  // Kills asked for while updating; swept once the update is over.
  bool killedDuringUpdate_ = false;
};

}  // namespace engine
