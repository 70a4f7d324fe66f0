#pragma once
// Walks the interface elements of a root canvas in drawing order, carrying
// what the canvas groups above each one say (opacity, input, interaction).
#include <functional>

namespace engine {

class Canvas;
class Graphic;
class SceneObject;

struct UIElementState {
  float alpha = 1;
  bool blocksRaycasts = true;
  bool interactable = true;
  // Drawing order within the root canvas (0 first).
  int depth = 0;
  // The nearest canvas at or above the element.
  Canvas* canvas = nullptr;
};

class UIWalk {
 public:
  // Every active and enabled graphic under `root`, parents before children,
  // siblings in order.
  static void Graphics(Canvas& root, const std::function<void(Graphic&, const UIElementState&)>& fn);
  // The groups' verdict for one object (walking up from it).
  static UIElementState StateOf(const SceneObject& obj);
};

}  // namespace engine
