/*
 * Turns a written description into blend-shape offsets for a given mesh. Build splits each vertex
 * into a part along the axis and a part across it, scales these by kind and stores the difference
 * from the original position. The registrations at the end bind the content names to the enum
 * values and fields.
 */
#include "engine/render/BlendShapeDescription.h"

#include <cmath>

#include "engine/data/Reflect.h"

namespace engine {

Mesh::BlendShape BlendShapeDescription::Build(const Mesh& mesh) const {
  Mesh::BlendShape shape;
  shape.name = name;
  shape.deltaVertices.reserve(mesh.vertices.size());
  // An axis of nearly zero length cannot be normalized, so up takes its place.
  const Vector3 a = axis.sqrMagnitude() > 1e-12f ? axis.normalized() : Vector3::up();
  for (const Vector3& v : mesh.vertices) {
    const float along = Vector3::Dot(v, a);
    const Vector3 across = v - a * along;
    Vector3 moved = v;
    switch (kind) {
      case BlendShapeKind::Squash:
        // With amount 0.4, 2 along the axis becomes 1.2 and 1 across it becomes 1.2.
        moved = a * (along * (1 - amount)) + across * (1 + amount * 0.5f);
        break;
      case BlendShapeKind::Bulge: {
        const float w = width > 1e-6f ? width : 1e-6f;
        const float d = (along - center) / w;
        // With amount 0.4 the factor is 1.4 on the ring (d = 0) and about 1.15 one width away,
        // where exp(-1) is 0.37.
        moved = a * along + across * (1 + amount * std::exp(-d * d));
        break;
      }
    }
    shape.deltaVertices.push_back(moved - v);
  }
  return shape;
}

static EnumRegistration<BlendShapeKind> kindEnum("BlendShapeKind",
                                                 {{"Squash", BlendShapeKind::Squash}, {"Bulge", BlendShapeKind::Bulge}});

static TypeRegistration<BlendShapeDescription> record("BlendShapeDescription", [](auto& t) {
  t.Field("name", &BlendShapeDescription::name);
  t.Field("kind", &BlendShapeDescription::kind);
  t.Field("axis", &BlendShapeDescription::axis);
  t.Field("amount", &BlendShapeDescription::amount);
  t.Field("center", &BlendShapeDescription::center);
  t.Field("width", &BlendShapeDescription::width);
});

}  // namespace engine
