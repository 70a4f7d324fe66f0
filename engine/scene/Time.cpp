/*
 * Reads and writes the time state of whichever world is current at the call. During a fixed step,
 * deltaTime() and time() switch to the fixed values, so the same game code works in both kinds of
 * update.
 */
#include "engine/scene/Time.h"

#include "engine/scene/World.h"

namespace engine {

namespace {
TimeState& T() { return World::Current().time(); }
}  // namespace

float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float dt) {
  // Zero, negative and NaN steps are ignored and the previous step stays.
  if (dt > 0) T().fixedDeltaTime = dt;
}
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
// Times are kept as doubles and narrowed only on return.
float Time::time() { return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
long long Time::frameCount() { return T().frameCount; }

}  // namespace engine
