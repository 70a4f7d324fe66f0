#pragma once
// A component with an enabled flag and stepwise routines.
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {

class Behaviour : public Component {
 public:
  bool enabled() const { return enabledFlag_; }
  void SetEnabled(bool value);

  // Runs the routine at once up to its first wait; it then belongs to this
  // behaviour and stops when the behaviour's object is destroyed or deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();
};

}  // namespace engine
