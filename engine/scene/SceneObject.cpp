/*
 * Builds, changes and tears down scene nodes, which own their components and children. Changes to
 * the active flag and the component list are passed on to the current world, except on staged
 * objects, which only record them. Messages are matched by name through each component's type info
 * and run under the fault guard.
 */
#include "engine/scene/SceneObject.h"

#include "engine/reflect/TypeInfo.h"
#include "engine/scene/Ref.h"
#include "engine/platform/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

SceneObject::SceneObject() = default;

SceneObject::~SceneObject() {
  // Children first, then components, so that nothing outlives its owner.
  children_.clear();
  // All are marked before the first is freed, so a destructor that follows a Ref to a sibling
  // component reads none.
  for (auto& c : components_) c->MarkDead();
  components_.clear();
  MarkDead();
}

SceneObject* SceneObject::Create(const std::string& name) { return World::Current().CreateObject(name); }

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Warning("Layer " + std::to_string(layer) + " of '" + name_ + "' is outside 0-31; kept " + std::to_string(layer_));
    return;
  }
  layer_ = layer;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (!staged_) World::Current().OnActiveChanged(*this);
}

std::string SceneObject::ToString() const { return name_ + " (SceneObject)"; }

std::string SceneObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
  if (!type.factory || !type.isComponent) {
    Log::Error("Cannot add component of type '" + type.name + "' to '" + name_ + "': not a concrete component type");
    return nullptr;
  }
  auto* c = static_cast<Component*>(type.factory());
  // Type and owner are both set before the world hears of the component.
  c->type_ = &type;
  AttachComponent(c);
  return c;
}

void SceneObject::AttachComponent(Component* c) {
  c->owner_ = this;
  components_.emplace_back(c);
  if (!staged_) World::Current().OnComponentAdded(*c);
}

bool SceneObject::SendMessage(const std::string& method, const MethodArg& arg) const {
  bool found = false;
  // Copy: a receiver may add or remove components.
  std::vector<Ref<Component>> list;
  for (auto& c : components_) list.emplace_back(c.get());
  for (auto& ref : list) {
    Component* c = ref.get();
    // A component destroyed by an earlier receiver reads none here; one added during the loop is
    // not in the copy and gets no call.
    if (!c) continue;
    const MethodInfo* m = c->GetType().FindMethod(method);
    if (!m) continue;
    // Set before the call, so a receiver that throws still counts as found.
    found = true;
    FaultGuard::Run(c, FaultCall::Message, [&] { m->invoke(*c, arg); });
  }
  return found;
}

}  // namespace engine
