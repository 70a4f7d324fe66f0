/*
 * Records where an object has been as a list of timed points, and enters the trail in the render
 * lists while enabled.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/data/Reflect.h"
#include "engine/render/RenderLists.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

void TrailRenderer::OnEnable() {
  // Old points would otherwise be joined by a strip to wherever the object is now.
  points_.clear();
  RenderLists::Of(World::Current()).trails.Add(this);
}

void TrailRenderer::OnDisable() {
  if (RenderLists* lists = RenderLists::Find()) lists->trails.Remove(this);
}

void TrailRenderer::LateUpdate() {
  const float now = Time::time();
  // Here p.time is when the point was laid and time is the lifetime: with 0.5, a point laid at 2.0
  // goes at 2.5. This runs before the emitting test, so a stopped trail still fades out.
  std::erase_if(points_, [&](const Point& p) { return now - p.time >= time; });
  if (!emitting) return;
  const Vector3 here = transform().position();
  // Moving 0.04 a frame with a minimum of 0.1 lays a point every third frame.
  if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, now});
}

static TypeRegistration<TrailRenderer> registration("TrailRenderer", [](auto& t) {
  t.template Base<Behaviour>();
  t.Field("time", &TrailRenderer::time);
  t.Field("startWidth", &TrailRenderer::startWidth);
  t.Field("endWidth", &TrailRenderer::endWidth);
  t.Field("colorGradient", &TrailRenderer::colorGradient);
  t.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
  t.Field("emitting", &TrailRenderer::emitting);
  t.Method("Clear", &TrailRenderer::Clear);
});

}  // namespace engine
