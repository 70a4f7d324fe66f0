/*
 * Stores the local pose as the source of truth and derives the world pose from it on demand. Local
 * setters mark the subtree stale, and the world getters rebuild from the parent's matrix when next
 * read. World-space setters convert into the parent's space and then go through the local ones.
 * Re-parenting and sibling changes move the owning pointers between or within the child and root
 * lists.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkWorldDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  // Normalized on entry, so repeated small turns do not build up length error.
  localRotation_ = q.normalized();
  MarkWorldDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkWorldDirty();
}

void Transform::MarkWorldDirty() {
  hasChanged = true;
  worldDirty_ = true;
  inverseFresh_ = false;
  // A direct change tells the watcher even when this transform was already stale.
  if (watcher_) watcher_->TransformChanged(*this);
  // A child still stale has stale children too: a pose is made fresh only
  // from a fresh parent's, so the walk stops there. A level that moves a
  // parent and then its children each frame would walk each subtree again
  // for every child otherwise.
  for (auto& child : sceneObject().children_) {
    Transform& t = child->transform();
    if (!t.worldDirty_) t.MarkWorldDirty();
  }
}

void Transform::UpdateWorld() const {
  if (!worldDirty_) return;
  Transform* p = parent();
  if (p) {
    // Refreshes the parent first, and through it the whole chain up to the root. That is why the
    // parent's worldRotation_ can be read directly below, and it keeps the rule that a fresh
    // transform has fresh ancestors.
    const Matrix4x4& pm = p->localToWorldMatrix();
    localToWorld_ = pm.ComposeAffine(Matrix4x4::TRS(localPosition_, localRotation_, localScale_));
    // The translation column is the parent's matrix applied to the local position.
    worldPosition_ = Vector3(localToWorld_.m[12], localToWorld_.m[13], localToWorld_.m[14]);
    worldRotation_ = (p->worldRotation_ * localRotation_).normalized();
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    localToWorld_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  }
  worldDirty_ = false;
}

Vector3 Transform::position() const {
  UpdateWorld();
  return worldPosition_;
}

Quaternion Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return localToWorld_;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
  UpdateWorld();
  // The inverse has its own flag, so it is computed only when asked for, once per change of pose.
  if (!inverseFresh_) {
    worldToLocal_ = localToWorld_.inverse();
    inverseFresh_ = true;
  }
  return worldToLocal_;
}

void Transform::SetPosition(const Vector3& p) {
  Transform* par = parent();
  SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
  Transform* par = parent();
  // World rotation is parent * local, so the local one is the parent's inverse * q.
  SetLocalRotation(par ? Quaternion::Inverse(par->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  // Multiplies the scales axis by axis and ignores rotation: 2 under 3 gives 6. Under a rotated,
  // unevenly scaled parent this is only an approximation.
  for (Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->localScale_);
  return s;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return worldToLocalMatrix().MultiplyPoint3x4(p);
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
  if (relativeTo == Space::World) SetPosition(position() + delta);
  else SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
  Quaternion q = Quaternion::Euler(eulers);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * q);
  else SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
  if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
  else SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  Quaternion q = Quaternion::AngleAxis(angle, axis);
  // Turns the offset from the pivot: with the point at (1,0,0), the position at (3,0,0) and 180
  // degrees about y, the offset (2,0,0) becomes (-2,0,0) and the position (-1,0,0).
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  Vector3 dir = worldPosition - position();
  // A target within about 1e-6 units gives no usable direction, so the rotation stays.
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.position(), worldUp); }

Transform* Transform::parent() const {
  SceneObject* p = sceneObject().parent_;
  return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  SceneObject& self = sceneObject();
  SceneObject* target = newParent ? &newParent->sceneObject() : nullptr;
  if (target == self.parent_) return;
  // Walks up from the new parent. A cycle would cut the subtree off from the roots and make every
  // walk towards the root endless.
  for (SceneObject* a = target; a; a = a->parent_)
    if (a == &self) {
      // An object cannot hang under itself or under one of its descendants.
      Log::Warning(target == &self ? "SetParent refused: '" + self.Path() + "' cannot be its own parent; the hierarchy stays as it was"
                                   : "SetParent refused: '" + self.Path() + "' cannot move under '" + target->Path() +
                                         "', which is below it; the hierarchy stays as it was");
      return;
    }

  // The world pose must be read while the old parent is still attached; afterwards it would be
  // computed from the new one.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();

  World& world = World::Current();
  // Holds the only ownership of the object until it is pushed into its new list.
  std::unique_ptr<SceneObject> owned = world.Detach(self);
  if (target) {
    self.parent_ = target;
    target->children_.push_back(std::move(owned));
  } else {
    Scene* scene = self.scene_ ? self.scene_ : &world.activeScene();
    self.parent_ = nullptr;
    scene->roots_.push_back(std::move(owned));
  }
  // Each object stores its own scene pointer, so a move to another scene has to rewrite the whole
  // subtree.
  if (target && target->scene_ != self.scene_) {
    std::function<void(SceneObject&)> setScene = [&](SceneObject& o) {
      o.scene_ = target->scene_;
      for (auto& c : o.children_) setScene(*c);
    };
    setScene(self);
  }
  // When false, the local values are kept and the object takes its place relative to the new
  // parent.
  if (worldPositionStays) {
    Transform* p = parent();
    if (p) {
      localPosition_ = p->InverseTransformPoint(wp);
      localRotation_ = (Quaternion::Inverse(p->rotation()) * wr).normalized();
      Vector3 ps = p->lossyScale();
      // Divides out the parent's scale: world 6 under a parent of 2 gives local 3. An axis the
      // parent scales to 0 gets 0 instead of a division by zero.
      localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  // Needed in both cases: the fields above were written without the setters, and even unchanged
  // local values mean a new world pose under another parent.
  MarkWorldDirty();
  // The new ancestors may differ in being active, so the world is told, unless the object is
  // staged.
  if (!self.staged_) world.OnActiveChanged(self);
}

int Transform::childCount() const { return static_cast<int>(sceneObject().children_.size()); }

Transform* Transform::GetChild(int index) const {
  auto& ch = sceneObject().children_;
  if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
  return &ch[index]->transform();
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Empty parts are skipped, so "/A//B" reads as "A/B".
    if (part.empty()) continue;
    const Transform* next = nullptr;
    // The first child of that name is taken without backtracking: if two are called "A" and only
    // the second holds "B", "A/B" finds nothing.
    for (auto& c : at->sceneObject().children_)
      if (c->name() == part) { next = &c->transform(); break; }
    if (!next) return nullptr;
    at = next;
  }
  // An empty path, or one of slashes alone, never leaves the start and gives null.
  return at == this ? nullptr : const_cast<Transform*>(at);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent()) t = t->parent();
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform& other) const {
  // Starts at the transform itself, so it counts as a child of itself.
  for (const Transform* t = this; t; t = t->parent())
    if (t == &other) return true;
  return false;
}

namespace {
// Callers must first check that the object has a parent or a scene, since a root's scene is
// dereferenced here.
std::vector<std::unique_ptr<SceneObject>>& Siblings(SceneObject& o) {
  if (o.parent()) return const_cast<std::vector<std::unique_ptr<SceneObject>>&>(o.parent()->children());
  return const_cast<std::vector<std::unique_ptr<SceneObject>>&>(o.scene()->roots());
}
}  // namespace

int Transform::GetSiblingIndex() const {
  SceneObject& o = sceneObject();
  if (!o.parent() && !o.scene()) return 0;
  auto& list = Siblings(o);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == &o) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  SceneObject& o = sceneObject();
  if (!o.parent() && !o.scene()) return;
  auto& list = Siblings(o);
  int from = GetSiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  auto owned = std::move(list[from]);
  list.erase(list.begin() + from);
  // The index is the final place, counted after the removal: in A B C D, moving A to 2 leaves B C
  // D and then gives B C A D.
  list.insert(list.begin() + index, std::move(owned));
}

void Transform::SetAsLastSibling() {
  SceneObject& o = sceneObject();
  if (!o.parent() && !o.scene()) return;
  SetSiblingIndex(static_cast<int>(Siblings(o).size()) - 1);
}

// Each pass removes the first child from the list, so index 0 is the next one until none remain.
// They keep their world pose and become roots in the same order.
void Transform::DetachChildren() {
  while (childCount() > 0) GetChild(0)->SetParent(nullptr, true);
}

}  // namespace engine
