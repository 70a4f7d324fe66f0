/*
 * Draws a frame once the late updates are done: the scene through the chosen camera, then the UI.
 * Until Attach has supplied a window, frames are skipped.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderLists.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UIRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/HierarchyOrder.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/UISystem.h"

namespace engine {

RenderSystem::RenderSystem() = default;
// Defined here, where SceneRenderer and UIRenderer are complete types, as unique_ptr needs for
// deleting them.
RenderSystem::~RenderSystem() = default;

void RenderSystem::Attach(Window& window) {
  window_ = &window;
  scene_ = std::make_unique<SceneRenderer>();
  ui_ = std::make_unique<UIRenderer>();
}

// The enabled camera with the greatest depth, or null if there is none. Being the main camera only
// settles ties: at depths 0 (main) and 1, the second is chosen.
Camera* RenderSystem::ActiveCamera() {
  RenderLists* lists = RenderLists::Find();
  if (!lists) return nullptr;
  Camera* best = nullptr;
  Camera* main = Camera::main();
  lists->cameras.ForEach([&](Camera& c) {
    if (!c.isActiveAndEnabled()) return;
    // Equal depths: the main camera wins, then the first in the hierarchy.
    if (!best || c.depth > best->depth ||
        (c.depth == best->depth && best != main && (&c == main || ComesBefore(c, *best))))
      best = &c;
  });
  return best;
}

void RenderSystem::AfterLateUpdate() {
  if (!window_) return;
  int w = window_->drawableWidth(), h = window_->drawableHeight();
  // A window without drawable area skips the frame and leaves the counts as they were.
  if (w < 1 || h < 1) return;
  // The layout pass runs before us (lower order), so the canvases are current.
  UISystem::Get();
  meshesDrawn_ = scene_->Render(World::Current(), ActiveCamera(), w, h);
  effectsDrawn_ = scene_->effectsDrawn();
  elementsDrawn_ = ui_->Render(w, h, Time::unscaledDeltaTime());
}

}  // namespace engine
