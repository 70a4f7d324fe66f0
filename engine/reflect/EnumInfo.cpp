/*
 * Lookups scan linearly and give null or false on a miss, over a single registry created on first
 * use.
 */
#include "engine/reflect/EnumInfo.h"

namespace engine {

const std::string* EnumInfo::NameOf(long long value) const {
  // When two members share a value, the one declared first gives the name.
  for (auto& [n, v] : members)
    if (v == value) return &n;
  return nullptr;
}

bool EnumInfo::ValueOf(const std::string& member, long long& out) const {
  for (auto& [n, v] : members)
    if (n == member) {
      out = v;
      return true;
    }
  return false;
}

EnumRegistry& EnumRegistry::Get() {
  static EnumRegistry registry;
  return registry;
}

EnumInfo& EnumRegistry::Add(std::type_index type, EnumInfo info) {
  for (auto& [t, e] : entries_)
    if (t == type) return e = std::move(info);
  entries_.emplace_back(type, std::move(info));
  return entries_.back().second;
}

const EnumInfo* EnumRegistry::Find(std::type_index type) const {
  for (auto& [t, e] : entries_)
    if (t == type) return &e;
  return nullptr;
}

const EnumInfo* EnumRegistry::Find(const std::string& name) const {
  for (auto& [t, e] : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace engine
