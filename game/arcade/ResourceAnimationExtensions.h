#pragma once
// The tween routines that move resource pieces: the pull into a collector,
// the jump onto a stack and the flight to a screen counter. Each returns its
// running sequence so the caller can add a completion action.
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Transform;
}
class ResourceController;
class ResourceStackController;

class ResourceAnimationExtensions {
 public:
  // Detaches the piece and pulls it into `target` (following it as it moves)
  // while shrinking it to nothing, over 0.6 s.
  static std::shared_ptr<engine::Sequence> AnimateCollect(ResourceController& resource, engine::Transform& target);
  // Pushes the piece onto the stack (its root snaps into its slot at once)
  // and flies only its content in from where it was, spinning.
  static std::shared_ptr<engine::Sequence> AnimateMoveToStack(ResourceController& resource,
                                                              ResourceStackController& stack, float duration);
  // Pops `target` up out of `from` and flies it along an arc onto `to`: a
  // world object's position, or the screen spot of an interface element.
  // The sequence has no target of its own, so it completes (and its
  // completion action runs) even if the piece is destroyed on the way.
  static std::shared_ptr<engine::Sequence> AnimateCollectCurrency(engine::Transform& target, engine::Transform& from,
                                                                  engine::Transform& to, float duration);
  // Where a flight to `t` ends: for an element of an overlay canvas, the
  // world point 5 units in front of the main camera under the element's
  // centre; for anything else, its world position.
  static engine::Vector3 GetWorldPoint(const engine::Transform& t);

  static constexpr float kScreenDepth = 5;
};
