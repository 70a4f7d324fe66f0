#pragma once
// Where an animator is: its state, the clip's length, and how far the state
// has played (normalized: 1 per lap of the clip).
#include <string>

namespace engine {

struct AnimatorStateInfo {
  std::string name;
  float length = 0;
  float normalizedTime = 0;
  float speed = 1;
  bool loop = false;
  bool IsName(const std::string& stateName) const { return name == stateName; }
};

}  // namespace engine
