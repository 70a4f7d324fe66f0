#pragma once
// Draws every canvas through the interface library's draw lists: world-space
// canvases first (seen through their camera), then the overlays, each in
// sorting order. Needs the window's OpenGL context.
#include <memory>

namespace engine {

class TextureCache;

class UIRenderer {
 public:
  UIRenderer();
  ~UIRenderer();
  UIRenderer(const UIRenderer&) = delete;
  UIRenderer& operator=(const UIRenderer&) = delete;

  // Returns the number of elements painted.
  int Render(int width, int height, float deltaTime);

 private:
  std::unique_ptr<TextureCache> textures_;
  void* context_ = nullptr;
};

}  // namespace engine
