/*
 * Ties a scene object to a spline point by index: queries read the point's place from the spline,
 * and Apply writes the object's position into it.
 */
#include "engine/spline/SplineNode.h"

#include "engine/data/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/spline/Spline.h"

namespace engine {

float SplineNode::percent() const { return spline ? spline->GetPointPercent(pointIndex) : 0; }

SplineSample SplineNode::sample() const { return spline ? spline->Evaluate(percent()) : SplineSample{}; }

void SplineNode::Apply() {
  // An index outside the points changes nothing, as SetPointPosition checks it.
  if (spline) spline->SetPointPosition(pointIndex, transform().position());
}

static TypeRegistration<SplineNode> registration("SplineNode", [](auto& t) {
  t.template Base<Behaviour>();
  t.Field("spline", &SplineNode::spline);
  t.Field("pointIndex", &SplineNode::pointIndex);
  t.Method("Apply", &SplineNode::Apply);
});

}  // namespace engine
