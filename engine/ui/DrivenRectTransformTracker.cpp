/*
 * Marks rectangles as driven and remembers them for Clear; repeated Adds combine the property
 * flags, while the latest driver replaces the earlier one.
 */
#include "engine/ui/DrivenRectTransformTracker.h"

namespace engine {

void DrivenRectTransformTracker::Add(const Object* driver, RectTransform& rect, DrivenTransformProperties properties) {
  rect.driven_ = rect.driven_ | properties;
  rect.driver_ = driver;
  for (auto& r : rects_)
    if (r.get() == &rect) return;
  rects_.emplace_back(&rect);
}

void DrivenRectTransformTracker::Clear() {
  for (auto& r : rects_) {
    // The rectangle may be gone since Add.
    if (!r) continue;
    r->driven_ = DrivenTransformProperties::None;
    r->driver_ = nullptr;
  }
  rects_.clear();
}

}  // namespace engine
