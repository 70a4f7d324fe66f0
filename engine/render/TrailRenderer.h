#pragma once
// The trail left behind a moving object: its points (newest last, each with
// the time it was laid), widths and colour gradient over the trail's length.
// Points older than `time` drop off; TrailRibbon turns the rest into the
// strip the renderer draws.
#include <vector>

#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class TrailRenderer : public Behaviour {
 public:
  struct Point {
    Vector3 position;
    float time = 0;
  };

  // Seconds a point lives.
  float time = 0.5f;
  float startWidth = 0.2f;
  float endWidth = 0;
  // From the head (0) to the tail (1).
  Gradient colorGradient;
  float minVertexDistance = 0.1f;
  bool emitting = true;

  const std::vector<Point>& points() const { return points_; }
  int positionCount() const { return static_cast<int>(points_.size()); }
  void Clear() { points_.clear(); }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  std::vector<Point> points_;
};

}  // namespace engine
