#pragma once
// Turning and walking for fighters whose current motor cannot do it (or who
// have none): the model turns toward a point at the character's rotation
// speed and the character steps straight toward a point at its move speed,
// on the ground plane. A motor that supports the request always goes first.
#include "engine/math/Vector3.h"

class AICharacterController;

class Steering {
 public:
  // True once the model faces the point (within a degree).
  static bool Face(AICharacterController& character, const engine::Vector3& point);
  // True once within `stopAt` of the point.
  static bool Approach(AICharacterController& character, const engine::Vector3& point, float stopAt);
};
