#pragma once
// Opacity and input switches for a whole subtree of interface elements.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class CanvasGroup : public UIBehaviour {
 public:
  CanvasGroup* asCanvasGroup() override { return this; }
  float alpha = 1;
  bool interactable = true;
  // False lets presses fall through every element below it.
  bool blocksRaycasts = true;
  // True starts afresh here instead of combining with the groups above.
  bool ignoreParentGroups = false;

  float GetAlpha() const { return alpha; }
  void SetAlpha(float a) { alpha = a; }
};

}  // namespace engine
