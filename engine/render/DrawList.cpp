/*
 * Collects what a frame draws into plain data that can be handed to the drawing code.
 * DrawList::Gather turns the visible mesh and skinned renderers into items, split by alpha, and
 * sorts only the transparent ones. EffectBatch::Gather packs trails and then particles into one
 * vertex array, with index ranges telling them apart.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBillboards.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderLists.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/TrailRibbon.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// A squeeze for models without blend shapes: flatter and wider by the first weight.
Matrix4x4 Squeeze(float weight) {
  // Weights run from 0 to 100: 50 gives k = 0.5, so the height is scaled by 0.75 and the width by
  // 1.125.
  float k = std::clamp(weight / 100.0f, 0.0f, 1.0f);
  return Matrix4x4::Scale(Vector3(1 + 0.25f * k, 1 - 0.5f * k, 1 + 0.25f * k));
}

}  // namespace

DrawList DrawList::Gather(RenderLists& lists, const Vector3& camPos) {
  DrawList out;
  auto collect = [&](Renderer& r, const std::vector<float>* weights) {
    if (!r.isVisible()) return;
    MeshFilter* mf = r.GetComponent<MeshFilter>();
    if (!mf) return;
    auto mesh = mf->mesh();
    if (!mesh || mesh->triangles.empty()) return;
    Matrix4x4 model = r.transform().localToWorldMatrix();
    // Squeeze stands on the right so that it acts in the model's own space, before its rotation
    // and position. A mesh with blend shapes skips it and gets its weights through the item
    // instead.
    if (weights && mesh->blendShapes.empty() && !weights->empty()) model = model * Squeeze((*weights)[0]);
    const Material* m = r.MaterialForDrawing(0);
    Color c = m ? m->mainColor() : Color::white();
    float d = (r.transform().position() - camPos).magnitude();
    // The item borrows the renderer and its weight vector, so the list must not outlive them; the
    // mesh is held by a shared_ptr.
    DrawItem item{&r, mesh, model, c, d, (weights && !mesh->blendShapes.empty()) ? weights : nullptr};
    (c.a < 0.999f ? out.transparent : out.opaque).push_back(std::move(item));
  };
  lists.meshRenderers.ForEach([&](MeshRenderer& r) { collect(r, nullptr); });
  lists.skinnedRenderers.ForEach([&](SkinnedMeshRenderer& r) { collect(r, &r.blendShapeWeights); });
  // Blending mixes with what is already on the screen, so the farthest must come first.
  std::sort(out.transparent.begin(), out.transparent.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
  return out;
}

EffectBatch EffectBatch::Gather(RenderLists& lists, const Camera& camera) {
  EffectBatch out;
  const Transform& eye = camera.transform();
  const Vector3 camPos = eye.position();
  lists.trails.ForEach([&](TrailRenderer& t) {
    if (!t.isActiveAndEnabled()) return;
    std::vector<EffectVertex> ribbon = TrailRibbon::Build(t, camPos);
    if (ribbon.empty()) return;
    // The start is read before the ribbon is appended: 8 vertices after an existing 12 are noted
    // as (12, 8).
    out.strips.emplace_back(static_cast<int>(out.vertices.size()), static_cast<int>(ribbon.size()));
    out.vertices.insert(out.vertices.end(), ribbon.begin(), ribbon.end());
    ++out.drawn;
  });
  ParticleBillboards billboards({camPos, eye.right(), eye.up()});
  lists.particles.ForEach([&](ParticleEffect& e) {
    if (!e.isActiveAndEnabled() || e.particleCount() == 0) return;
    billboards.Add(e);
    ++out.drawn;
  });
  // The strips end here, so their total vertex count is the index of the first particle vertex.
  out.particleStart = static_cast<int>(out.vertices.size());
  std::vector<EffectVertex> quads = billboards.Triangles();
  out.particleVertices = static_cast<int>(quads.size());
  out.vertices.insert(out.vertices.end(), quads.begin(), quads.end());
  return out;
}

}  // namespace engine
