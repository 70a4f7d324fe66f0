#pragma once
// The interface's part of the frame: it knows the enabled canvases and ray
// casters, and runs the layout pass after LateUpdate (canvas rectangles
// first, then the layouts marked for rebuild), before rendering.
#include <vector>

#include "engine/scene/ComponentList.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class Canvas;
class GraphicRaycaster;
class RectTransform;

class UISystem : public WorldSystem {
 public:
  // The current world's (made on first use).
  static UISystem& Get();

  int order() const override { return 100; }
  void AfterLateUpdate() override { RunLayoutPass(); }

  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  // Enabled root canvases in drawing order: world-space ones first, then the
  // overlays, each by sorting order (ties keep the order they were enabled in).
  std::vector<Canvas*> RootCanvasesInDrawOrder();

  void AddRaycaster(GraphicRaycaster* raycaster);
  void RemoveRaycaster(GraphicRaycaster* raycaster);
  std::vector<GraphicRaycaster*> raycasters();

  // A layout root to rebuild at the next pass (once, however often marked).
  void MarkLayoutRoot(RectTransform& root);
  bool IsMarked(const RectTransform& root) const;
  void RunLayoutPass();
  // An element that moved some other way than through its own values: it is
  // re-placed at the next pass.
  void QueuePlacement(RectTransform& element);
  // Drives every root canvas's rectangle (ray casts call it so that they see
  // this frame's screen and camera poses).
  void UpdateCanvasRects(bool replaceTrees = true);

 private:
  ComponentList<Canvas> canvases_;
  ComponentList<GraphicRaycaster> raycasters_;
  std::vector<Ref<RectTransform>> rebuild_;
  std::vector<Ref<RectTransform>> moved_;
};

}  // namespace engine
