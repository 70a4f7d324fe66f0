#pragma once
// The record of which rectangle values a layout component drives, so that a
// designer (or another component) knows to leave them alone. Clearing it
// hands the values back; it never changes them.
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class DrivenRectTransformTracker {
 public:
  void Add(const Object* driver, RectTransform& rect, DrivenTransformProperties properties);
  void Clear();

 private:
  std::vector<Ref<RectTransform>> rects_;
};

}  // namespace engine
