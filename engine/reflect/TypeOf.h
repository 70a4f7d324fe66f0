#pragma once
// TypeOf<T>(): the registry entry of a C++ type. Types that never registered
// (helpers in tests, for instance) get a default entry with a factory, the
// hooks they override, execution order 0 and no serialized fields.
#include <type_traits>
#include <typeinfo>

#include "engine/reflect/TypeInfo.h"

namespace engine {

class Object;
class Component;
class Collider;
class Collision;
class DataAsset;

std::string DemangledName(const std::type_info& type);

template <class T>
void FillTypeDefaults(TypeInfo& info) {
  if constexpr (std::is_base_of_v<Object, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    if (!info.factory) info.factory = [] { return static_cast<Object*>(new T()); };
  }
  if constexpr (std::is_base_of_v<Component, T>) {
    info.isComponent = true;
    // A hook counts as overridden when the type (or a base below Component)
    // declares its own: the member pointer's class is then not Component.
    info.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    info.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    info.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    info.hasTriggerReports = !std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)> ||
                             !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)> ||
                             !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>;
    info.hasCollisionReports =
        !std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(Collision&)> ||
        !std::is_same_v<decltype(&T::OnCollisionStay), void (Component::*)(Collision&)> ||
        !std::is_same_v<decltype(&T::OnCollisionExit), void (Component::*)(Collision&)>;
  }
  if constexpr (std::is_base_of_v<DataAsset, T>) info.isDataAsset = true;
}

template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo& info = [] () -> const TypeInfo& {
    TypeInfo& t = TypeRegistry::Get().Ensure(typeid(T), DemangledName(typeid(T)));
    FillTypeDefaults<T>(t);
    return t;
  }();
  return info;
}

}  // namespace engine
