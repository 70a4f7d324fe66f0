/*
 * Gives each object a distinct id from an atomic counter and a shared life record, whose pointer
 * the destructor clears so that outstanding Refs read none.
 */
#include "engine/scene/Object.h"

#include <atomic>

#include "engine/reflect/TypeOf.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextId{1};
}

Object::Object() : life_(std::make_shared<ObjectLife>()), id_(g_nextId++) { life_->object = this; }

Object::~Object() { life_->object = nullptr; }

const TypeInfo& Object::GetType() const {
  return TypeRegistry::Get().Ensure(typeid(*this), DemangledName(typeid(*this)));
}

std::string Object::ToString() const { return GetType().name; }

}  // namespace engine
