#pragma once
// The moment a run or an end game is won: a burst of confetti in front of
// the camera, then the reward counting into the coin counter, one after the
// other through the game's animation queue.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class CoinCounter;
namespace engine {
class ParticleEffect;
}

class WinCelebration : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleEffect> confetti;
  engine::Ref<CoinCounter> coinCounter;
  // Real seconds of confetti before the reward counts in.
  float confettiTime = 0.6f;
  // How far in front of the camera the confetti bursts.
  float distance = 8;

  void Start() override;
  void OnDestroy() override;
  void Celebrate();

 private:
  engine::Ref<engine::Object> listenedManager_;
};
