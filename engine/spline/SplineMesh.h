#pragma once
// Builds a flat road strip of a width along a spline into the mesh filter of
// its object (added when missing), in that object's local space: drawn by
// the renderer and read by the navigation builder. The strip's up follows
// the spline's up, its width the points' size factors.
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {

class Mesh;
class Spline;

class SplineMesh : public Behaviour {
 public:
  // None: the spline on the same object.
  Ref<Spline> spline;
  float width = 4;
  // Lift above the path, along its up.
  float height = 0;
  // Length of one strip segment along the path, world units.
  float segmentLength = 1;
  // Texture repeats per world unit along the path.
  float uvScale = 1;
  bool buildOnAwake = true;

  void Awake() override;
  // Builds the strip now; returns it (none without a usable spline).
  std::shared_ptr<Mesh> Rebuild();
  std::shared_ptr<Mesh> mesh() const { return mesh_; }

 private:
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
