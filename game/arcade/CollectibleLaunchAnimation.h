#pragma once
// A generated collectible is thrown out of its start point by a physics
// force, with some jitter, and handed out at once while still flying.
#include "engine/math/Vector3.h"
#include "game/arcade/GeneratorAnimation.h"

class CollectibleLaunchAnimation : public GeneratorAnimation {
 public:
  // In the start point's frame.
  engine::Vector3 force;
  // The +/- jitter per axis.
  engine::Vector3 randomizeForce;

  engine::Promise<> Animate(const GeneratorAnimationData& data) override;
};
