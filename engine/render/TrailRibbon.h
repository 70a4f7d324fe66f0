#pragma once
// The strip a trail is drawn as: two vertices per trail point, side by side
// across the trail and turned towards the camera, so the ribbon reads as a
// band from any angle. Width and colour run from the head (the newest point)
// to the tail by distance along the trail.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/EffectVertex.h"

namespace engine {

class TrailRenderer;

class TrailRibbon {
 public:
  // Triangle-strip order: point i gives vertices 2i and 2i+1, oldest point
  // first. Empty for fewer than two points.
  static std::vector<EffectVertex> Build(const TrailRenderer& trail, const Vector3& cameraPosition);
};

}  // namespace engine
