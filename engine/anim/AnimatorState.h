#pragma once
// A state of a controller: the clip it plays, its speed (times the value of
// its speed parameter, when it has one), its transitions and the behaviours
// told when it is entered and left.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorStateTransition.h"

namespace engine {

class StateMachineBehaviour;

struct AnimatorState {
  std::string name;
  std::string clip;
  int clipIndex = -1;
  float speed = 1;
  std::string speedParameter;
  int speedParameterIndex = -1;
  std::vector<AnimatorStateTransition> transitions;
  // Loaded settings of each behaviour; every animator gets its own copies.
  std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
};

}  // namespace engine
