/*
 * Gives access to the render lists that a world keeps as one of its systems.
 */
#include "engine/render/RenderLists.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"

namespace engine {

RenderLists& RenderLists::Of(World& world) { return world.System<RenderLists>(); }

// Creates nothing, which lets components call it while they are being disabled.
RenderLists* RenderLists::Find() {
  return World::HasCurrent() ? World::Current().FindSystem<RenderLists>() : nullptr;
}

}  // namespace engine
