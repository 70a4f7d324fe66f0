#pragma once
// The root of a tree of interface elements: drawn over the screen (overlay)
// or placed in the world like any object. An overlay canvas drives its own
// rectangle to cover the screen, so that its elements' world coordinates are
// screen pixels (y up) divided among them by the scale factor.
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;
class SceneObject;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class Canvas : public UIBehaviour {
 public:
  Canvas* asCanvas() override { return this; }
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // Higher draws later, over lower ones (and is hit first).
  int sortingOrder = 0;
  // The camera of a world-space canvas; the main camera when none.
  Ref<Camera> worldCamera;
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  // A portrait phone: designs made for it keep their proportions on any screen.
  Vector2 referenceResolution{1080, 1920};
  // 0 follows the width, 1 the height, in between a blend of both.
  float matchWidthOrHeight = 0.5f;
  float constantScaleFactor = 1;

  // Screen pixels per interface unit (1 for world-space canvases).
  float scaleFactor() const;
  void SetScaleFactor(float factor);
  bool isRootCanvas() const;
  // The first enabled canvas on `obj` or above it: the one whose tree an
  // element there is drawn in. None when no enabled canvas holds it.
  static Canvas* Enclosing(const SceneObject& obj);
  Canvas* rootCanvas();
  bool isOverlay() const { return renderMode != RenderMode::WorldSpace; }
  // The camera that sees this canvas; none for an overlay.
  Camera* eventCamera() const;

  // Overlay roots: pose and size the rectangle to the screen; with
  // `replaceTree` also re-place every element below (the layout pass does,
  // ray casts only need the pose).
  void UpdateCanvasRect(bool replaceTree = true);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
