/*
 * Answers a component's questions about its object by forwarding to the owner, which must be set
 * for all of them except ToString and GetType.
 */
#include "engine/scene/Component.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(const std::string& t) const { return owner_->CompareTag(t); }

// Without a registry entry the type falls back to Object's own.
const TypeInfo& Component::GetType() const { return type_ ? *type_ : Object::GetType(); }

std::string Component::ToString() const {
  return (owner_ ? owner_->name() : std::string("?")) + " (" + GetType().name + ")";
}

}  // namespace engine
