#pragma once
// A particle effect's settings and its play / stop logic, with a light
// simulation of the live particles (position, velocity, age) for the
// renderer to draw. Stopping ends emission; particles already out live
// their lifetime, and the effect counts as playing until the last is gone.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleEffect : public Behaviour {
 public:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
  };

  bool playOnAwake = true;
  bool looping = true;
  // Seconds of emission per cycle.
  float duration = 5;
  float startLifetime = 1;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor = Color::white();
  // Particles per second while emitting.
  float emissionRate = 10;
  // Emitted at once when a cycle starts.
  int burstCount = 0;
  float gravityModifier = 0;
  int maxParticles = 1000;
  bool unscaledTime = false;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Emit(int count);
  void PlaySelf();
  void StopSelf(ParticleStopBehavior behavior);
  bool emitting_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;
  std::vector<Particle> particles_;
};

}  // namespace engine
