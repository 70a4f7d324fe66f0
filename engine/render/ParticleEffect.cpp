/*
 * Simulates particles on the CPU and decides when new ones appear. Play starts a cycle, with its
 * burst if there is one; each Update then ages and moves the live particles, removes the expired
 * and, while emitting, adds new ones at the set rate. Emission and live particles are separate
 * states, so stopping one leaves the other to run out. While enabled, the effect is in the world's
 * render list.
 */
#include "engine/render/ParticleEffect.h"

#include "engine/data/Reflect.h"
#include "engine/math/Random.h"
#include "engine/render/RenderLists.h"
#include "engine/scene/World.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

void ParticleEffect::OnEnable() {
  RenderLists::Of(World::Current()).particles.Add(this);
  // Runs on each enable, not just the first. Disabling leaves the emission state alone, so an
  // effect disabled while emitting carries on with its cycle instead of starting over.
  if (playOnAwake && !emitting_) PlaySelf();
}

void ParticleEffect::OnDisable() {
  if (RenderLists* lists = RenderLists::Find()) lists->particles.Remove(this);
}

void ParticleEffect::PlaySelf() {
  // Playing an effect that already emits neither restarts the cycle nor repeats the burst.
  if (emitting_) return;
  emitting_ = true;
  cycleTime_ = 0;
  emitDebt_ = 0;
  if (burstCount > 0) Emit(burstCount);
}

void ParticleEffect::StopSelf(ParticleStopBehavior behavior) {
  emitting_ = false;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleEffect::Play(bool withChildren) {
  if (!withChildren) return PlaySelf();
  for (ParticleEffect* e : GetComponentsInChildren<ParticleEffect>(true)) e->PlaySelf();
}

void ParticleEffect::Stop(bool withChildren, ParticleStopBehavior behavior) {
  if (!withChildren) return StopSelf(behavior);
  for (ParticleEffect* e : GetComponentsInChildren<ParticleEffect>(true)) e->StopSelf(behavior);
}

void ParticleEffect::Clear(bool withChildren) {
  if (!withChildren) {
    particles_.clear();
    return;
  }
  for (ParticleEffect* e : GetComponentsInChildren<ParticleEffect>(true)) e->particles_.clear();
}

void ParticleEffect::Emit(int count) {
  const Vector3 origin = transform().position();
  // Whatever exceeds maxParticles is dropped, not queued: with 980 alive and a limit of 1000, a
  // burst of 50 adds 20.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i)
    particles_.push_back({origin, Random::onUnitSphere() * startSpeed, 0, startLifetime});
}

void ParticleEffect::Update() {
  const float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  const Vector3 gravity(0, -9.81f * gravityModifier, 0);
  for (auto& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so this step's gravity already counts in the move: from
    // rest, with modifier 1 and dt 0.1, y velocity becomes -0.981 and y drops by 0.0981.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  // Comes after the ageing so that the remaining particles still live out their time once emission
  // has stopped.
  if (!emitting_) return;
  cycleTime_ += dt;
  emitDebt_ += emissionRate * dt;
  // Whole particles are emitted and the fraction is carried over: at rate 10 and dt 0.25, 2.5
  // gives 2 now and 0.5 left, so the next update gives 3.
  const int n = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(n);
  Emit(n);
  if (cycleTime_ >= duration) {
    if (looping) {
      // Subtracting instead of zeroing keeps the overshoot: with duration 5, a time of 5.02 starts
      // the next cycle at 0.02.
      cycleTime_ -= duration;
      if (burstCount > 0) Emit(burstCount);
    } else {
      emitting_ = false;
    }
  }
}

static EnumRegistration<ParticleStopBehavior> stopEnum(
    "ParticleStopBehavior", {{"StopEmitting", ParticleStopBehavior::StopEmitting},
                             {"StopEmittingAndClear", ParticleStopBehavior::StopEmittingAndClear}});

static TypeRegistration<ParticleEffect> registration("ParticleEffect", [](auto& t) {
  t.template Base<Behaviour>();
  t.Field("playOnAwake", &ParticleEffect::playOnAwake);
  t.Field("looping", &ParticleEffect::looping);
  t.Field("duration", &ParticleEffect::duration);
  t.Field("startLifetime", &ParticleEffect::startLifetime);
  t.Field("startSpeed", &ParticleEffect::startSpeed);
  t.Field("startSize", &ParticleEffect::startSize);
  t.Field("startColor", &ParticleEffect::startColor);
  t.Field("emissionRate", &ParticleEffect::emissionRate);
  t.Field("burstCount", &ParticleEffect::burstCount);
  t.Field("gravityModifier", &ParticleEffect::gravityModifier);
  t.Field("maxParticles", &ParticleEffect::maxParticles);
  t.Field("unscaledTime", &ParticleEffect::unscaledTime);
  // Called by name, these use the default arguments: children are included, and Stop lets live
  // particles finish.
  t.Method("Play", 0, [](ParticleEffect& e, const MethodArg&) { e.Play(); });
  t.Method("Stop", 0, [](ParticleEffect& e, const MethodArg&) { e.Stop(); });
  t.Method("Clear", 0, [](ParticleEffect& e, const MethodArg&) { e.Clear(); });
});

}  // namespace engine
