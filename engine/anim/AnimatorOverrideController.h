#pragma once
// A controller that plays another controller's states with some clips
// replaced, by the original clip's name. A replacement takes effect at once,
// also in the state playing now.
#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/RuntimeAnimatorController.h"

namespace engine {

class AnimatorOverrideController : public RuntimeAnimatorController {
 public:
  explicit AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> base);

  const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const { return base_; }
  // Replaces the base's clip called `originalClip` (none: back to the original).
  // False when the base has no such clip.
  bool SetClip(const std::string& originalClip, AnimationClipRef replacement);
  const AnimationClip* GetClip(const std::string& originalClip) const;
  std::size_t overridesCount() const { return overrides_.size(); }

  const AnimatorController& definition() const override;
  const AnimationClip* ResolveClip(int clipIndex) const override;

 private:
  std::shared_ptr<RuntimeAnimatorController> base_;
  std::map<std::string, AnimationClipRef> overrides_;
};

}  // namespace engine
