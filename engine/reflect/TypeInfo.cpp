/*
 * Keeps one TypeInfo per C++ type and answers lookups by name or by type. TypeOf<T>() passes a
 * demangled name to Ensure, which finds or makes the entry, and then fills in the defaults; Add
 * binds a name to an entry. byType_ owns the entries while byName_ only points at them, and one
 * mutex guards both maps.
 */
#include "engine/reflect/TypeInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>

#include "engine/reflect/TypeOf.h"

namespace engine {

namespace {
// A function-local static is built on first use, so registrations that run during static
// initialization in other source files find the mutex ready.
std::recursive_mutex& RegistryMutex() {
  static std::recursive_mutex m;
  return m;
}
}  // namespace

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, so it must go back through free, which accepts
  // the null of a failed call.
  char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = (status == 0 && text) ? text : type.name();
  std::free(text);
  // Registered names carry no namespace of the engine.
  if (out.rfind("engine::", 0) == 0) out = out.substr(8);
  return out;
}

const FieldInfo* TypeInfo::FindField(const std::string& field) const {
  // Starts at the type itself, so a field declared there hides one of the same name in a base.
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& f : t->ownFields)
      if (f->name() == field) return f.get();
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& method) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    auto it = t->ownMethods.find(method);
    if (it != t->ownMethods.end()) return &it->second;
  }
  return nullptr;
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& fn) const {
  if (base) base->ForEachField(fn);
  for (const auto& f : ownFields) fn(*f);
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
  std::lock_guard lock(RegistryMutex());
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  std::lock_guard lock(RegistryMutex());
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second.get();
}

TypeInfo& TypeRegistry::Ensure(std::type_index type, const std::string& fallbackName) {
  std::lock_guard lock(RegistryMutex());
  auto it = byType_.find(type);
  if (it != byType_.end()) return *it->second;
  auto info = std::make_unique<TypeInfo>();
  info->name = fallbackName;
  info->cppType = type;
  // Taken before the insertion: the first entry gets 0, the second 1.
  info->index = byType_.size();
  // Moving the unique_ptr into the map leaves the TypeInfo where it is, so this reference and the
  // pointer in byName_ stay valid.
  TypeInfo& ref = *info;
  byType_.emplace(type, std::move(info));
  // emplace leaves a name that is already taken with its present entry, whereas Add replaces it.
  byName_.emplace(fallbackName, &ref);
  return ref;
}

void TypeRegistry::Add(TypeInfo* info) {
  std::lock_guard lock(RegistryMutex());
  byName_[info->name] = info;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::lock_guard lock(RegistryMutex());
  std::vector<const TypeInfo*> out;
  for (auto& [_, t] : byType_) out.push_back(t.get());
  return out;
}

}  // namespace engine
