/*
 * Samples a spline at even distances and joins the cross-sections into a textured strip, given to
 * the object's mesh filter. Rebuild runs from Awake when buildOnAwake is set, or on request; later
 * changes to the spline or the fields need another call.
 */
#include "engine/spline/SplineMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Transform.h"
#include "engine/spline/Spline.h"

namespace engine {

void SplineMesh::Awake() {
  if (buildOnAwake) Rebuild();
}

std::shared_ptr<Mesh> SplineMesh::Rebuild() {
  Spline* s = spline ? spline.get() : GetComponent<Spline>();
  // Leaves the earlier mesh and filter untouched when there is nothing to build.
  if (!s || s->pointCount() < 2 || s->length() <= 0) return nullptr;
  const float len = s->length();
  // A path longer than the segments allow gets longer segments rather than
  // a mesh too large to build or draw.
  constexpr int kMostSegments = 100000;
  // Rounding up keeps segments no longer than asked: 10.2 units at length 1 give 11 segments of
  // about 0.93. The lower bound of 0.01 prevents division by zero.
  const double wanted = std::ceil(static_cast<double>(len) / std::max(0.01f, segmentLength));
  const int segments = std::clamp(Mathf::ClampToInt(wanted), 1, kMostSegments);
  auto m = std::make_shared<Mesh>();
  m->name = "SplineMesh";
  const Transform& t = transform();
  // The inclusive end gives segments + 1 cross-sections of two vertices each.
  for (int i = 0; i <= segments; ++i) {
    const float d = len * static_cast<float>(i) / static_cast<float>(segments);
    const SplineSample sample = s->EvaluateAtDistance(d);
    const Vector3 half = sample.right() * (width * sample.size * 0.5f);
    const Vector3 centre = sample.position + sample.up * height;
    // Samples are in world space while the mesh is local to this object, which need not be the
    // spline's own.
    m->vertices.push_back(t.InverseTransformPoint(centre - half));
    m->vertices.push_back(t.InverseTransformPoint(centre + half));
    const Vector3 up = t.InverseTransformDirection(sample.up).normalized();
    m->normals.push_back(up);
    m->normals.push_back(up);
    // Uses d, not sample.distance, which returns to 0 at the end of a closed spline and would
    // squeeze the texture backwards over the last segment.
    const float v = d * uvScale;
    m->uv.emplace_back(0.0f, v);
    m->uv.emplace_back(1.0f, v);
    if (i > 0) {
      // Left, next left, next right / left, next right, right: the engine's
      // front face is clockwise seen from above.
      const int l0 = 2 * (i - 1), r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
      m->triangles.insert(m->triangles.end(), {l0, l1, r1, l0, r1, r0});
    }
  }
  m->MarkChanged();
  MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter) filter = AddComponent<MeshFilter>();
  filter->SetMutableMesh(m);
  mesh_ = m;
  return m;
}

static TypeRegistration<SplineMesh> registration("SplineMesh", [](auto& t) {
  t.template Base<Behaviour>();
  t.Field("spline", &SplineMesh::spline);
  t.Field("width", &SplineMesh::width).Range(0, 1e4);
  t.Field("height", &SplineMesh::height).Range(-1e4, 1e4);
  t.Field("segmentLength", &SplineMesh::segmentLength).Range(0.01, 1e4);
  t.Field("uvScale", &SplineMesh::uvScale).Range(-1e4, 1e4);
  t.Field("buildOnAwake", &SplineMesh::buildOnAwake);
  t.Method("Rebuild", 0, [](SplineMesh& m, const MethodArg&) { m.Rebuild(); });
});

}  // namespace engine
