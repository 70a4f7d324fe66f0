/*
 * Derives data from vertices and triangle indices (extents, blended positions, normals) and builds
 * the six primitive shapes. Flat-sided shapes are put together from quads and round ones are swept
 * from a profile; neither builder fills in normals. Primitive does that for the whole set on its
 * first call, then hands out the same const meshes.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

#include "engine/math/Mathf.h"

namespace engine {

Bounds Mesh::bounds() const {
  if (vertices.empty()) return Bounds();
  Vector3 lo = vertices[0], hi = vertices[0];
  for (auto& v : vertices) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  // Midpoint and full extent, not half: y from -1 to 1 gives 0 and 2.
  return Bounds((lo + hi) * 0.5f, hi - lo);
}

int Mesh::GetBlendShapeIndex(const std::string& shapeName) const {
  for (std::size_t i = 0; i < blendShapes.size(); ++i)
    if (blendShapes[i].name == shapeName) return static_cast<int>(i);
  return -1;
}

std::vector<Vector3> Mesh::BlendedVertices(const std::vector<float>& weights) const {
  // Works on a copy, so the mesh itself stays unblended. A shape with fewer offsets than there are
  // vertices moves just the first ones.
  std::vector<Vector3> out = vertices;
  for (std::size_t s = 0; s < blendShapes.size() && s < weights.size(); ++s) {
    // Weights are percentages: 50 adds half of each offset, 150 counts as 100. The finite test
    // comes first because clamp would pass NaN on into the positions.
    const float w = std::isfinite(weights[s]) ? std::clamp(weights[s], 0.0f, 100.0f) / 100.0f : 0.0f;
    if (w == 0) continue;
    const auto& d = blendShapes[s].deltaVertices;
    for (std::size_t i = 0; i < out.size() && i < d.size(); ++i) out[i] += d[i] * w;
  }
  return out;
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3());
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    // The cross product is as long as twice the triangle's area, so larger triangles pull a shared
    // vertex's normal further their way. Indices are not checked and must lie within vertices.
    Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (auto& n : normals) n = n.normalized();
  MarkChanged();
}

namespace {

// Each quad brings four vertices of its own, so RecalculateNormals leaves a hard edge between
// neighbours instead of averaging across it.
void AddQuad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
  // Clockwise seen from outside, the engine's front face.
  int base = static_cast<int>(m.vertices.size());
  m.vertices.insert(m.vertices.end(), {a, b, c, d});
  m.uv.insert(m.uv.end(), {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)});
  m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

Mesh MakeCube() {
  Mesh m;
  m.name = "Cube";
  const float h = 0.5f;
  AddQuad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});  // front (-z)
  AddQuad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});      // back (+z)
  AddQuad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h});  // left
  AddQuad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});      // right
  AddQuad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});      // top
  AddQuad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h});  // bottom
  return m;
}

Mesh MakePlane(float size, int cells) {
  Mesh m;
  m.name = "Plane";
  // Size 10 with 10 cells gives step 1 and start -5, so cells begin at -5 to 4 and the last ends
  // at 5. As a divisor, cells must be above 0.
  float step = size / cells, start = -size / 2;
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      float x0 = start + x * step, z0 = start + z * step;
      AddQuad(m, {x0, 0, z0}, {x0, 0, z0 + step}, {x0 + step, 0, z0 + step}, {x0 + step, 0, z0});
    }
  return m;
}

Mesh MakeQuad() {
  Mesh m;
  m.name = "Quad";
  AddQuad(m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
  return m;
}

// A lathe around y: rings of (radius, y) turned into a closed surface.
Mesh Lathe(const std::string& name, const std::vector<std::pair<float, float>>& profile, int segments) {
  Mesh m;
  m.name = name;
  int rings = static_cast<int>(profile.size());
  // A ring has segments + 1 vertices: the last repeats the first one's place so that u can reach 1
  // there. The v coordinate needs at least two rings.
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * Mathf::PI * s / segments;
      m.vertices.emplace_back(profile[r].first * std::cos(a), profile[r].second, profile[r].first * std::sin(a));
      m.uv.emplace_back(static_cast<float>(s) / segments, static_cast<float>(r) / (rings - 1));
    }
  for (int r = 0; r + 1 < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // With 24 segments a ring holds 25 vertices, so r = 1, s = 2 gives i0 = 27 and j0 = 52 on
      // the ring after it. Triangles face outward as long as the profile runs from bottom to top.
      int i0 = r * (segments + 1) + s, i1 = i0 + 1, j0 = i0 + segments + 1, j1 = j0 + 1;
      m.triangles.insert(m.triangles.end(), {i0, j0, j1, i0, j1, i1});
    }
  return m;
}

Mesh MakeSphere() {
  std::vector<std::pair<float, float>> p;
  const int rings = 12;
  for (int i = 0; i <= rings; ++i) {
    float t = Mathf::PI * i / rings;
    p.emplace_back(0.5f * std::sin(t), -0.5f * std::cos(t));
  }
  return Lathe("Sphere", p, 24);
}

Mesh MakeCylinder() {
  return Lathe("Cylinder", {{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}}, 24);
}

Mesh MakeCapsule() {
  std::vector<std::pair<float, float>> p;
  const int cap = 6;
  for (int i = 0; i <= cap; ++i) {
    float t = 0.5f * Mathf::PI * i / cap;
    p.emplace_back(0.5f * std::sin(t), -0.5f - 0.5f * std::cos(t));
  }
  // The lower cap ended at (0.5, -0.5) and this one starts at (0.5, 0.5); the lathe joins those
  // two rings into the straight side.
  for (int i = 0; i <= cap; ++i) {
    float t = 0.5f * Mathf::PI * i / cap;
    p.emplace_back(0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t));
  }
  return Lathe("Capsule", p, 24);
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
  static std::once_flag once;
  static std::array<std::shared_ptr<const Mesh>, 6> meshes;
  std::call_once(once, [] {
    // Must stay in the order of PrimitiveType, whose value indexes the finished array.
    Mesh all[6] = {MakeCube(), MakeSphere(), MakeCylinder(), MakeCapsule(), MakePlane(10, 10), MakeQuad()};
    for (int i = 0; i < 6; ++i) {
      all[i].RecalculateNormals();
      meshes[i] = std::make_shared<const Mesh>(std::move(all[i]));
    }
  });
  return meshes[static_cast<int>(type)];
}

}  // namespace engine
