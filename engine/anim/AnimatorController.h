#pragma once
// A controller asset: parameters, clips, states with their transitions, the
// transitions from any state, and the state an animator starts in. Files
// live under assets/controllers (see AnimatorControllerLibrary for the format).
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorControllerParameter.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/data/LoadError.h"

namespace engine {

class AnimatorController : public RuntimeAnimatorController {
 public:
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimationClipRef> clips;
  std::vector<AnimatorState> states;
  std::vector<AnimatorStateTransition> anyStateTransitions;
  int defaultState = 0;

  int ParameterIndex(const std::string& parameter) const;
  int StateIndex(const std::string& state) const;
  int ClipIndex(const std::string& clip) const;

  const AnimatorController& definition() const override { return *this; }
  const AnimationClip* ResolveClip(int clipIndex) const override;

  // Reads a controller file's contents; none, with every problem in
  // `errors` (file, state, field, what is wrong), when anything is wrong.
  static std::shared_ptr<AnimatorController> Parse(const nlohmann::json& j, const std::string& file, LoadErrors& errors);
};

}  // namespace engine
