/*
 * Constructing an EnumRegistration turns an enumeration's names and values into an EnumInfo and
 * adds it to the one shared registry, where EnumOf finds it by type; a lookup before that gets
 * null.
 */
#pragma once
// Member names of registered enumerations, so files may name them.
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, long long>> members;  // declaration order
  bool flags = false;
  const std::string* NameOf(long long value) const;
  bool ValueOf(const std::string& member, long long& out) const;
};

class EnumRegistry {
 public:
  static EnumRegistry& Get();
  // Adding a new type can reallocate the vector, so pointers and references handed out earlier may
  // dangle.
  EnumInfo& Add(std::type_index type, EnumInfo info);
  const EnumInfo* Find(std::type_index type) const;
  const EnumInfo* Find(const std::string& name) const;

 private:
  std::vector<std::pair<std::type_index, EnumInfo>> entries_;
};

template <class E>
struct EnumRegistration {
  EnumRegistration(const char* name, std::initializer_list<std::pair<const char*, E>> members, bool flags = false)
      : EnumRegistration(name, std::vector<std::pair<const char*, E>>(members), flags) {}
  EnumRegistration(const char* name, const std::vector<std::pair<const char*, E>>& members, bool flags = false) {
    EnumInfo info;
    info.name = name;
    info.flags = flags;
    // Values are converted to long long so that enumerations with different underlying types share
    // one table.
    for (auto& [n, v] : members) info.members.emplace_back(n, static_cast<long long>(v));
    EnumRegistry::Get().Add(typeid(E), std::move(info));
  }
};

template <class E>
const EnumInfo* EnumOf() {
  return EnumRegistry::Get().Find(typeid(E));
}

}  // namespace engine
