/*
 * Deep-copies a scene object tree in two passes over the original. The first builds the objects,
 * components and hierarchy and records each original with its copy in the context's map; the
 * second copies the reflected fields through that map. The copy stays staged until a pose, if one
 * was given, is set, and then goes to the current world's Commit. The free functions supply a
 * fresh context, and the component versions use its map to find their result.
 */
#include "engine/data/Spawner.h"

#include "engine/data/LoadContext.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// Fields are left alone here, because a reference may name a part of the tree that has no copy
// yet.
std::unique_ptr<SceneObject> CloneTree(const SceneObject& original, CopyContext& ctx) {
  auto copy = World::CreateStagedObject(original.name(), &original.transform().GetType());
  copy->ReserveComponents(original.components().size());
  copy->SetTag(original.tag());
  copy->SetLayer(original.layer());
  if (!original.activeSelf()) copy->SetActive(false);
  const Transform& ot = original.transform();
  Transform& ct = copy->transform();
  ct.SetLocalPosition(ot.localPosition());
  ct.SetLocalRotation(ot.localRotation());
  ct.SetLocalScale(ot.localScale());
  ctx.map[&original] = copy.get();
  ctx.map[&ot] = &ct;
  for (const auto& c : original.components()) {
    // The transform was created together with the object and is already mapped, so adding it again
    // would make a second one.
    if (c.get() == &ot) continue;
    Component* cc = copy->AddComponent(c->GetType());
    if (!cc) continue;
    ctx.map[c.get()] = cc;
  }
  for (const auto& child : original.children()) World::AddStagedChild(*copy, CloneTree(*child, ctx));
  return copy;
}

// The base type's fields first, as they are declared (a copy of every
// component of every spawn passes here, so no callable is made per component).
void CopyDeclared(const TypeInfo& type, Object* copy, const Object* original, CopyContext& ctx) {
  if (type.base) CopyDeclared(*type.base, copy, original, ctx);
  for (const auto& f : type.ownFields) f->Copy(copy, original, ctx);
}

// Must run after CloneTree has finished the whole tree: a field on the first child may refer to
// the last one, and its copy has to be in the map by then.
void CopyFields(const SceneObject& original, CopyContext& ctx) {
  for (const auto& c : original.components()) {
    auto* cc = static_cast<Component*>(ctx.Mapped(c.get()));
    // A component that could not be added has no counterpart, so its fields are skipped.
    if (!cc) continue;
    CopyDeclared(c->GetType(), static_cast<Object*>(cc), static_cast<const Object*>(c.get()), ctx);
    // The enabled state is carried over by its own call, apart from the declared fields.
    cc->CopyEnabledFrom(*c);
  }
  for (const auto& child : original.children()) CopyFields(*child, ctx);
}

// Objects and components in the tree: the copy's map of them is sized once,
// rather than rehashed every time it doubles.
std::size_t CountParts(const SceneObject& obj) {
  // An object with 3 components and one child with 2 gives (1 + 3) + (1 + 2) = 7.
  std::size_t n = 1 + obj.components().size();
  for (const auto& child : obj.children()) n += CountParts(*child);
  return n;
}

}  // namespace

std::unique_ptr<SceneObject> Spawner::Clone(const SceneObject& original, CopyContext& ctx) {
  // Adds to the current size because the caller's context may already hold entries.
  ctx.map.reserve(ctx.map.size() + CountParts(original));
  auto root = CloneTree(original, ctx);
  CopyFields(original, ctx);
  return root;
}

SceneObject* Spawner::Spawn(const SceneObject& original, Transform* parent, CopyContext& ctx) {
  return World::Current().Commit(Clone(original, ctx), parent);
}

// Position and rotation are in world space, while the scale stays the original's local one. The
// pose is set before Commit, so Awake already sees it.
SceneObject* Spawner::Spawn(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent, CopyContext& ctx) {
  auto root = Clone(original, ctx);
  Transform& t = root->transform();
  if (parent) {
    t.SetLocalPosition(parent->InverseTransformPoint(position));
    // Undoes the parent's rotation: with parent and wanted rotation both at 90 degrees about y,
    // the local rotation is identity.
    t.SetLocalRotation(Quaternion::Inverse(parent->rotation()) * rotation);
  } else {
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
  }
  return World::Current().Commit(std::move(root), parent);
}

SceneObject* Spawn(const SceneObject& original, Transform* parent) {
  CopyContext ctx;
  return Spawner::Spawn(original, parent, ctx);
}

SceneObject* Spawn(const SceneObject& original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
  CopyContext ctx;
  return Spawner::Spawn(original, position, rotation, parent, ctx);
}

// Copies the component's whole object with its children, then looks up the counterpart of this one
// component.
Component* SpawnComponent(const Component& original, Transform* parent) {
  CopyContext ctx;
  Spawner::Spawn(original.sceneObject(), parent, ctx);
  return static_cast<Component*>(ctx.Mapped(&original));
}

Component* SpawnComponent(const Component& original, const Vector3& position, const Quaternion& rotation,
                          Transform* parent) {
  CopyContext ctx;
  Spawner::Spawn(original.sceneObject(), position, rotation, parent, ctx);
  return static_cast<Component*>(ctx.Mapped(&original));
}

}  // namespace engine
