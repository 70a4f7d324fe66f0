/*
 * Keeps the renderer in the current world's draw list exactly while it is enabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/data/Reflect.h"
#include "engine/render/RenderLists.h"
#include "engine/scene/World.h"

namespace engine {

void MeshRenderer::OnEnable() { RenderLists::Of(World::Current()).meshRenderers.Add(this); }

void MeshRenderer::OnDisable() {
  // Find, unlike Of, creates nothing, so disabling without a current world or its lists does
  // nothing.
  if (RenderLists* lists = RenderLists::Find()) lists->meshRenderers.Remove(this);
}

static TypeRegistration<MeshRenderer> registration("MeshRenderer", [](auto& t) { t.template Base<Renderer>(); });

}  // namespace engine
