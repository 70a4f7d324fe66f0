#pragma once
// What an animator plays: a controller loaded from a file, or an override
// controller that swaps some of a controller's clips.
#include <string>
#include <vector>

namespace engine {

class AnimatorController;
class AnimationClip;

class RuntimeAnimatorController {
 public:
  virtual ~RuntimeAnimatorController() = default;
  // The states, parameters and transitions.
  virtual const AnimatorController& definition() const = 0;
  // The clip played for the definition's clip at `clipIndex` (none for -1).
  virtual const AnimationClip* ResolveClip(int clipIndex) const = 0;
  // The name the controller was loaded by (the file without folder and ".json").
  std::string name;
};

}  // namespace engine
