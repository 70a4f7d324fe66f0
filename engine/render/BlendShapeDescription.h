#pragma once
// A blend shape written in a content file instead of modelled: what the mesh
// looks like at full weight, as a deformation of its own vertices along an
// axis (through the mesh's origin, in the mesh's space).
// - Squash: flatter along the axis by `amount` (0.5: half as tall) and wider
//   across it by half that, as a pressed fruit; a negative amount stretches.
// - Bulge: wider across the axis by `amount` around the ring at `center`
//   along it, fading over `width`; a negative amount pinches (a band
//   tightening around the middle).
// {"name": "Squeeze", "kind": "Squash", "axis": [0, 1, 0], "amount": 0.4}
#include <string>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

enum class BlendShapeKind { Squash, Bulge };

struct BlendShapeDescription {
  std::string name;
  BlendShapeKind kind = BlendShapeKind::Squash;
  Vector3 axis{0, 1, 0};
  float amount = 0.5f;
  float center = 0;
  float width = 0.25f;

  // The shape's per-vertex offsets for `mesh`.
  Mesh::BlendShape Build(const Mesh& mesh) const;
};

}  // namespace engine
