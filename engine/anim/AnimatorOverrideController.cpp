/*
 * Presents a base controller's states and parameters unchanged while swapping chosen clips, which
 * are looked up by the original clip's name.
 */
#include "engine/anim/AnimatorOverrideController.h"

#include <cassert>

#include "engine/anim/AnimatorController.h"

namespace engine {

AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> base)
    : base_(std::move(base)) {
  assert(base_ && "an override controller needs a controller to override");
  name = base_->name;
}

bool AnimatorOverrideController::SetClip(const std::string& originalClip, AnimationClipRef replacement) {
  if (definition().ClipIndex(originalClip) < 0) return false;
  // A null replacement removes the override, which brings the base's clip back.
  if (replacement) overrides_[originalClip] = std::move(replacement);
  else overrides_.erase(originalClip);
  return true;
}

const AnimationClip* AnimatorOverrideController::GetClip(const std::string& originalClip) const {
  const int i = definition().ClipIndex(originalClip);
  return i < 0 ? nullptr : ResolveClip(i);
}

const AnimatorController& AnimatorOverrideController::definition() const { return base_->definition(); }

const AnimationClip* AnimatorOverrideController::ResolveClip(int clipIndex) const {
  const AnimationClip* original = definition().ResolveClip(clipIndex);
  // Falls back to the base rather than to the definition, so a replacement made by a base that is
  // itself an override still shows through.
  if (!original || overrides_.empty()) return base_->ResolveClip(clipIndex);
  auto it = overrides_.find(original->name);
  return it != overrides_.end() ? it->second.get() : base_->ResolveClip(clipIndex);
}

}  // namespace engine
