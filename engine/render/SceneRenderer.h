#pragma once
// Draws the 3D part of a frame with OpenGL: every visible mesh renderer seen
// by the camera, lit by one directional light and the ambient light, in fog,
// then the particle effects and trails over them.
// Needs a current OpenGL 3.3 context (the window's).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Matrix4x4.h"

namespace engine {

class Camera;
class EffectRenderer;
class Mesh;
class World;

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Clears to the camera's background (or a dark blue without a camera) and
  // draws the scene. Returns the number of meshes drawn.
  int Render(World& world, const Camera* camera, int width, int height);
  // Particle effects and trails drawn by the last Render.
  int effectsDrawn() const { return effectsDrawn_; }

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ebo = 0;
    int indexCount = 0;
    unsigned version = ~0u;
    std::weak_ptr<const Mesh> source;
  };
  GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh);
  void Fill(GpuMesh& gpu, const Mesh& mesh, const std::vector<float>* weights);
  void Release(GpuMesh& gpu);
  unsigned program_ = 0;
  std::unique_ptr<EffectRenderer> effects_;
  int effectsDrawn_ = 0;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  // Meshes bent by blend shapes, one per renderer.
  std::unordered_map<std::uint64_t, GpuMesh> deformed_;
  int frame_ = 0;
};

}  // namespace engine
