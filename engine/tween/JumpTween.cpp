/*
 * Moves a transform along a straight line and adds a parabola to its height for each hop, in local
 * or world space.
 */
#include "engine/tween/JumpTween.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

JumpTween::JumpTween(Transform& transform, const Vector3& end, float power, int jumps, float duration, bool local)
    : Tween(duration), transform_(&transform), endValue_(end), power_(power), jumps_(jumps < 1 ? 1 : jumps),
      local_(local) {
  SetTarget(&transform);
}

void JumpTween::Startup() {
  // Read here rather than in the constructor, so a relative end builds on the position at startup.
  start_ = local_ ? transform_->localPosition() : transform_->position();
  end_ = relative_ ? start_ + endValue_ : endValue_;
}

void JumpTween::Apply(float e, int) {
  Vector3 p = Vector3::LerpUnclamped(start_, end_, e);
  if (e < 1) {
    const float hops = e * static_cast<float>(jumps_);
    const float f = hops - std::floor(hops);
    // 4 * f * (1 - f) peaks at 1 when f = 0.5: with two jumps, e = 0.25 is the top of the first
    // hop.
    p.y += power_ * 4.0f * f * (1.0f - f);
  }
  if (local_) transform_->SetLocalPosition(p);
  else transform_->SetPosition(p);
}

}  // namespace engine
