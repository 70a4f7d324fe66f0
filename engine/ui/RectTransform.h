#pragma once
// The transform of an interface element: a rectangle placed by anchors (a
// fraction of the parent rectangle), a pivot, an anchored position and a size
// delta. The local position follows from those and the parent's rectangle;
// every setter re-places the element and its children at once.
#include <cstdint>
#include <limits>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace engine {

class SceneObject;

enum class RectAxis { Horizontal = 0, Vertical = 1 };

// Which rectangle values a layout component currently drives (flags).
enum class DrivenTransformProperties : int {
  None = 0,
  AnchoredPositionX = 1 << 0,
  AnchoredPositionY = 1 << 1,
  AnchorMinX = 1 << 2,
  AnchorMinY = 1 << 3,
  AnchorMaxX = 1 << 4,
  AnchorMaxY = 1 << 5,
  SizeDeltaX = 1 << 6,
  SizeDeltaY = 1 << 7,
  PivotX = 1 << 8,
  PivotY = 1 << 9,
};
inline DrivenTransformProperties operator|(DrivenTransformProperties a, DrivenTransformProperties b) {
  return static_cast<DrivenTransformProperties>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasAny(DrivenTransformProperties a, DrivenTransformProperties b) {
  return (static_cast<int>(a) & static_cast<int>(b)) != 0;
}

class RectTransform : public Transform, private TransformWatcher {
 public:
  RectTransform() { SetWatcher(this); }

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 pivot() const { return pivot_; }
  void SetAnchorMin(const Vector2& v);
  void SetAnchorMax(const Vector2& v);
  void SetAnchors(const Vector2& min, const Vector2& max);
  void SetAnchoredPosition(const Vector2& v);
  void SetSizeDelta(const Vector2& v);
  void SetPivot(const Vector2& v);

  // The rectangle in local space (the pivot is the origin).
  Rect rect() const;
  // Sets the size along one axis, keeping the anchors (sizeDelta absorbs it).
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 corners[4]) const;
  // The parent's rectangle size, zero when the parent is not a rectangle.
  Vector2 parentSize() const;

  // Puts the pivot at this point of the parent's local space; the anchored
  // position follows, so the element stays there when re-placed.
  void SetLocalPoint(const Vector2& pointInParent);

  // Re-places this element (its local x and y) and then its children, and
  // tells the element's interface components when its size changed.
  void Refresh();

  // The inverse of the world matrix, made again only when the world matrix
  // changed: ray casts test every element against the pointer each frame.
  const Matrix4x4& worldToLocal() const;

  // Re-places an element whose pose changed some other way than through its
  // own values (moved as a transform, given a new parent): the element, and
  // its children when its size changed with it. The layout pass calls it for
  // the elements that changed since the last pass, and only for those.
  void Replace();

  DrivenTransformProperties drivenProperties() const { return driven_; }
  const Object* drivenBy() const { return driver_; }

  void Awake() override;

  // A new active interface object (its transform a rectangle) in the active
  // scene, or under `parent` keeping its local values.
  static SceneObject* CreateObject(const std::string& name, Transform* parent = nullptr);

 private:
  friend struct RectTransformFields;
  friend class DrivenRectTransformTracker;
  friend class UISystem;
  void NotifySizeChanged();
  void TransformChanged(Transform&) override;
  // Places this element from its own values; true when its size changed.
  bool PlaceSelf();
  void RefreshChildren();
  // Moves an element makes to its own place: what the layout pass would
  // redo anyway, so they queue nothing.
  void PlaceAt(const Vector3& localPosition);
  static inline int placing_ = 0;
  bool placeQueued_ = false;
  bool layoutMarked_ = false;  // waits in the system's list of layout roots

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 lastSize_{-1, -1};
  DrivenTransformProperties driven_ = DrivenTransformProperties::None;
  const Object* driver_ = nullptr;
  // The world matrix the inverse was made from (none at first: NaN matches nothing).
  mutable Matrix4x4 inverseOf_ = [] {
    Matrix4x4 none;
    for (float& f : none.m) f = std::numeric_limits<float>::quiet_NaN();
    return none;
  }();
  mutable Matrix4x4 inverse_;
};

}  // namespace engine
