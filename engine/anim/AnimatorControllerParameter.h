#pragma once
// A named input of an animator controller. Triggers are bools that reset
// themselves when a transition uses them.
#include <string>

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  // The starting value (bools and triggers: 0 or 1).
  float defaultValue = 0;
};

}  // namespace engine
