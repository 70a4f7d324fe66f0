#pragma once
// Marks one point of a spline with a scene object (a road segment's place
// on the path), so that gameplay can ask where along the path it is.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/spline/SplineSample.h"

namespace engine {

class Spline;

class SplineNode : public Behaviour {
 public:
  Ref<Spline> spline;
  int pointIndex = 0;

  // Where the point lies along the spline (0 without a spline).
  float percent() const;
  SplineSample sample() const;
  // Moves the spline's point to this object's position.
  void Apply();
};

}  // namespace engine
