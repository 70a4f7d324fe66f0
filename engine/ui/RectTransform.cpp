/*
 * Turns anchors, pivot, anchored position and size delta into a local position and passes changes
 * down the tree. The setters store their value and call Refresh, which places the element and then
 * recurses into the child rectangles; Replace recurses only when the size changed. Moves made from
 * outside arrive in TransformChanged and are queued with the UISystem, while the shared counter
 * placing_ keeps the element's own moves out of that queue. Sizes are not stored for reading:
 * rect() works them out through the chain of parents.
 */
#include "engine/ui/RectTransform.h"

#include <cstring>

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
RectTransform* ParentRect(const Transform& t) { return ComponentAs<RectTransform>(t.parent()); }
}  // namespace

void RectTransform::SetAnchorMin(const Vector2& v) {
  anchorMin_ = v;
  Refresh();
}
void RectTransform::SetAnchorMax(const Vector2& v) {
  anchorMax_ = v;
  Refresh();
}
void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
  anchorMin_ = min;
  anchorMax_ = max;
  Refresh();
}
void RectTransform::SetAnchoredPosition(const Vector2& v) {
  anchoredPosition_ = v;
  // Without a parent rectangle the anchored position is the local position.
  if (!ParentRect(*this)) {
    // The move must come before Refresh: with no parent rectangle PlaceSelf copies the local
    // position back into anchoredPosition_, which would overwrite the new value.
    Vector3 lp = localPosition();
    if (lp.x != v.x || lp.y != v.y) PlaceAt(Vector3(v.x, v.y, lp.z));
  }
  Refresh();
}
void RectTransform::SetSizeDelta(const Vector2& v) {
  sizeDelta_ = v;
  Refresh();
}
void RectTransform::SetPivot(const Vector2& v) {
  pivot_ = v;
  Refresh();
}

Vector2 RectTransform::parentSize() const {
  RectTransform* p = ParentRect(*this);
  return p ? p->rect().size() : Vector2();
}

Rect RectTransform::rect() const {
  // The anchors take a share of the parent and sizeDelta is added to it. Parent width 400, anchors
  // 0.25 to 0.75 and delta 20 give 400 * 0.5 + 20 = 220; a pivot of 0.5 then puts the left edge at
  // -110.
  Vector2 size = Vector2::Scale(parentSize(), anchorMax_ - anchorMin_) + sizeDelta_;
  return Rect(Vector2(-pivot_.x * size.x, -pivot_.y * size.y), size);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  int i = static_cast<int>(axis);
  Vector2 d = sizeDelta_;
  // Solves the size formula of rect() for sizeDelta: in a parent 400 wide with anchors 0 and 1, a
  // size of 300 needs a delta of -100.
  d[i] = size - parentSize()[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(d);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  Rect r = rect();
  const Matrix4x4& m = localToWorldMatrix();
  corners[0] = m.MultiplyPoint3x4(Vector3(r.xMin(), r.yMin(), 0));
  corners[1] = m.MultiplyPoint3x4(Vector3(r.xMin(), r.yMax(), 0));
  corners[2] = m.MultiplyPoint3x4(Vector3(r.xMax(), r.yMax(), 0));
  corners[3] = m.MultiplyPoint3x4(Vector3(r.xMax(), r.yMin(), 0));
}

void RectTransform::SetLocalPoint(const Vector2& point) {
  Vector2 reference;
  if (RectTransform* p = ParentRect(*this)) {
    Rect pr = p->rect();
    Vector2 frac = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    // The same reference point as in PlaceSelf, so that the position stored below leads back to
    // this point. Without a parent rectangle it stays zero.
    reference = pr.min() + Vector2::Scale(pr.size(), frac);
  }
  SetAnchoredPosition(point - reference);
}

void RectTransform::Refresh() {
  PlaceSelf();
  RefreshChildren();
}

void RectTransform::Replace() {
  if (PlaceSelf()) RefreshChildren();
}

void RectTransform::RefreshChildren() {
  for (const auto& child : sceneObject().children())
    if (auto* rt = ComponentAs<RectTransform>(&child->transform())) rt->Refresh();
}

bool RectTransform::PlaceSelf() {
  Vector3 lp = localPosition();
  if (RectTransform* p = ParentRect(*this)) {
    Rect pr = p->rect();
    Vector2 frac = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    // With a parent from -200 to 200, anchors 0 and 1 and pivot 0.5, frac is 0.5 and the reference
    // is -200 + 400 * 0.5 = 0, so an anchored x of 10 lands at 10. The local z is kept.
    Vector2 place = anchoredPosition_ + pr.min() + Vector2::Scale(pr.size(), frac);
    if (lp.x != place.x || lp.y != place.y) PlaceAt(Vector3(place.x, place.y, lp.z));
  } else {
    // A root rectangle (a world-space canvas) is placed by its position.
    anchoredPosition_ = Vector2(lp.x, lp.y);
  }
  Vector2 size = rect().size();
  if (size.x == lastSize_.x && size.y == lastSize_.y) return false;
  // lastSize_ starts at -1, so the first placement records the size and returns true without
  // notifying the components.
  bool first = lastSize_.x < 0;
  lastSize_ = size;
  if (!first) NotifySizeChanged();
  return true;
}

void RectTransform::PlaceAt(const Vector3& localPosition) {
  // The counter is static, so while it is raised the callback of any element told about this move
  // returns early, not just this one's.
  ++placing_;
  SetLocalPosition(localPosition);
  --placing_;
}

void RectTransform::TransformChanged(Transform&) {
  // Told too when an ancestor moved: re-placing such an element finds it in
  // its place, which costs a comparison.
  if (placing_ > 0 || placeQueued_ || sceneObject().isStaged() || !World::HasCurrent()) return;
  // While the flag is set further moves return early, so an element moved several times is queued
  // once.
  placeQueued_ = true;
  UISystem::Get().QueuePlacement(*this);
}

const Matrix4x4& RectTransform::worldToLocal() const {
  const Matrix4x4& world = localToWorldMatrix();
  // Callers get a reference to the cached matrix, so a later call after a move changes what they
  // hold.
  if (std::memcmp(world.m, inverseOf_.m, sizeof world.m) != 0) {
    inverseOf_ = world;
    inverse_ = world.inverse();
  }
  return inverse_;
}

void RectTransform::NotifySizeChanged() {
  for (const auto& c : sceneObject().components())
    if (auto* ui = ComponentAs<UIBehaviour>(c.get()))
      if (ui->isActiveAndEnabled()) ui->OnRectTransformDimensionsChange();
}

void RectTransform::Awake() { Refresh(); }

SceneObject* RectTransform::CreateObject(const std::string& name, Transform* parent) {
  // The object is staged with a RectTransform as its transform, which the static_cast below relies
  // on. Refresh comes after the commit because the placement needs the parent.
  auto staged = World::CreateStagedObject(name, &TypeOf<RectTransform>());
  SceneObject* obj = World::Current().Commit(std::move(staged), parent, false);
  static_cast<RectTransform&>(obj->transform()).Refresh();
  return obj;
}

struct RectTransformFields {
  static void Fill(TypeBuilder<RectTransform>& t) {
    t.Base<Transform>();
    t.Field("anchorMin", &RectTransform::anchorMin_);
    t.Field("anchorMax", &RectTransform::anchorMax_);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition_);
    t.Field("sizeDelta", &RectTransform::sizeDelta_);
    t.Field("pivot", &RectTransform::pivot_);
  }
};

static TypeRegistration<RectTransform> registration("RectTransform", RectTransformFields::Fill);

}  // namespace engine
