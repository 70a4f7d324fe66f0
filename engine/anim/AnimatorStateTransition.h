#pragma once
// A way out of a state (or out of any state): every condition must hold and,
// with an exit time, the state must have played that far (in laps of its clip).
#include <string>
#include <vector>

#include "engine/anim/AnimatorCondition.h"

namespace engine {

struct AnimatorStateTransition {
  std::string destination;
  int destinationIndex = -1;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  // Any-state transitions only: may it restart the state it leads to?
  bool canTransitionToSelf = false;
  // Seconds over which the new state's pose blends in from the pose the
  // model has when the transition is taken (0: at once).
  float duration = 0.1f;
};

}  // namespace engine
