/*
 * Forwards enabled changes and routine calls to the current World, with the behaviour's own
 * address as the routines' owner.
 */
#include "engine/scene/Behaviour.h"

#include "engine/scene/World.h"

namespace engine {

void Behaviour::SetEnabled(bool value) {
  if (enabledFlag_ == value) return;
  enabledFlag_ = value;
  // Before registration only the flag changes, and the world is not told.
  if (registered_) World::Current().OnEnabledChanged(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  return RoutineHandle(World::Current().routines().Start(std::move(routine), this));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
  if (handle.state()) World::Current().routines().Stop(handle.state());
}

void Behaviour::StopAllRoutines() { World::Current().routines().StopOwner(this); }

}  // namespace engine
