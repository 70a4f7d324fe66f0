#pragma once
// Rendering's part of the frame, after the layout pass: the scene through
// the camera, then the interface. Made by the windowed program only, so
// headless runs and tests never touch OpenGL.
#include <memory>

#include "engine/scene/WorldSystem.h"

namespace engine {

class Camera;
class SceneRenderer;
class UIRenderer;
class Window;

class RenderSystem : public WorldSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;

  // Starts drawing into the window (its OpenGL context must be current).
  void Attach(Window& window);
  int order() const override { return 1000; }
  void AfterLateUpdate() override;

  // The enabled camera with the highest depth (the main camera wins ties).
  static Camera* ActiveCamera();
  int meshesDrawn() const { return meshesDrawn_; }
  int elementsDrawn() const { return elementsDrawn_; }
  int effectsDrawn() const { return effectsDrawn_; }

 private:
  Window* window_ = nullptr;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UIRenderer> ui_;
  int meshesDrawn_ = 0, elementsDrawn_ = 0, effectsDrawn_ = 0;
};

}  // namespace engine
