#pragma once
// Throws collectibles out of a point (where a fruit burst): each copy gets
// an upward kick with a random sideways part.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class CollectibleController;

class DropController : public engine::Behaviour {
 public:
  engine::Ref<CollectibleController> collectible;
  int numCollectibles = 1;
  engine::Vector3 maxForce{1, 10, 1};

  // A copy without a rigid body is placed and left lying where it was made.
  void Drop();
};
