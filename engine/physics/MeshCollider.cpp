/*
 * Answers what physics asks of a triangle mesh: whether its shape changed, its bounds and its
 * nearest surface point. Each answer starts from sharedMesh(), so a mesh set in code and one from
 * the filter are treated alike. PhysicsBodies keeps the last ShapeKey and rebuilds the collision
 * shape when a new one differs.
 */
#include "engine/physics/MeshCollider.h"

#include <limits>

#include "engine/data/Reflect.h"
#include "engine/physics/ShapeMath.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Transform.h"

namespace engine {

std::shared_ptr<const Mesh> MeshCollider::sharedMesh() const {
  if (mesh_) return mesh_;
  if (auto* f = GetComponent<MeshFilter>()) return f->mesh();
  return nullptr;
}

unsigned long long MeshCollider::ShapeKey() const {
  auto m = sharedMesh();
  Vector3 s = transform().lossyScale();
  // A new version changes the key even when the mesh stays at the same address.
  unsigned long long k = reinterpret_cast<std::uintptr_t>(m.get()) * 31 + (m ? m->version : 0);
  return shape_math::Mix(shape_math::Mix(shape_math::Mix(k, s.x), s.y), s.z);
}

Bounds MeshCollider::LocalBounds() const {
  auto m = sharedMesh();
  if (!m || m->vertices.empty()) return Bounds();
  Vector3 s = transform().lossyScale();
  Bounds b = m->bounds();
  Vector3 lo = Vector3::Scale(b.min(), s), hi = Vector3::Scale(b.max(), s);
  // A negative scale swaps the corners: x from -1 to 2 at scale -2 gives 2 and -4, sorted back to
  // -4 and 2.
  return Bounds::FromMinMax(Vector3::Min(lo, hi), Vector3::Max(lo, hi));
}

Vector3 MeshCollider::ClosestPoint(const Vector3& position) const {
  auto m = sharedMesh();
  if (!m || m->triangles.size() < 3) return transform().position();
  const Transform& t = transform();
  // Stays the result when every triangle is skipped for an index out of range.
  Vector3 best = t.position();
  float bestD = std::numeric_limits<float>::max();
  int n = static_cast<int>(m->vertices.size());
  for (std::size_t i = 0; i + 2 < m->triangles.size(); i += 3) {
    int a = m->triangles[i], b = m->triangles[i + 1], c = m->triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    Vector3 q = shape_math::ClosestOnTriangle(position, t.TransformPoint(m->vertices[a]), t.TransformPoint(m->vertices[b]),
                                              t.TransformPoint(m->vertices[c]));
    float d = (q - position).sqrMagnitude();
    if (d < bestD) {
      bestD = d;
      best = q;
    }
  }
  return best;
}

static TypeRegistration<MeshCollider> registration("MeshCollider", [](auto& t) { t.template Base<Collider>(); });

}  // namespace engine
