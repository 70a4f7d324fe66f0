#pragma once
// What rendering looks through and draws, so that a frame never searches the
// scene: the cameras and lights in the world's scenes (from the moment they
// are in one, enabled or not, so that a component waking first in the same
// load finds them), and the enabled mesh renderers, trails and particle
// effects. Kept by every world, headless ones too.
#include "engine/scene/ComponentList.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleEffect;
class SkinnedMeshRenderer;
class TrailRenderer;
class World;

class RenderLists : public WorldSystem {
 public:
  // The world's lists (made on first use).
  static RenderLists& Of(World& world);
  // The current world's lists, or none when nothing joined them yet.
  static RenderLists* Find();

  ComponentList<Camera> cameras;
  ComponentList<Light> lights;
  ComponentList<MeshRenderer> meshRenderers;
  ComponentList<SkinnedMeshRenderer> skinnedRenderers;
  ComponentList<TrailRenderer> trails;
  ComponentList<ParticleEffect> particles;
};

}  // namespace engine
