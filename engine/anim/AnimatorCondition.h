#pragma once
// One test of a transition on a parameter.
#include <string>

namespace engine {

// If / IfNot: a bool or trigger is set / not set. Greater, Less: a number
// against the threshold. Equals, NotEqual: an int against the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  int parameterIndex = -1;
  float threshold = 0;
};

}  // namespace engine
