/*
 * Builds one sorted table per enumeration from its registered members and hands out the columns.
 * Names and values are filled in the same pass, so equal indices describe the same member.
 */
#include "game/arcade/InteractionManagerUtility.h"

#include <algorithm>

#include "engine/reflect/EnumInfo.h"
#include "game/arcade/InteractionActorType.h"
#include "game/arcade/InteractionType.h"

namespace {

struct Table {
  std::vector<std::string> names;
  std::vector<std::int32_t> values;
};

template <class E>
Table Build() {
  Table t;
  const engine::EnumInfo* info = engine::EnumOf<E>();
  // An unregistered enumeration gives an empty table, which the callers' static then keeps for the
  // rest of the run.
  if (!info) return t;
  auto members = info->members;
  // Compared as signed, bit 31 would be negative and come before zero, shifting every other index.
  std::stable_sort(members.begin(), members.end(), [](auto& a, auto& b) {
    return static_cast<std::uint32_t>(a.second) < static_cast<std::uint32_t>(b.second);
  });
  for (auto& [n, v] : members) {
    t.names.push_back(n);
    t.values.push_back(static_cast<std::int32_t>(v));
  }
  return t;
}

// Built on the first call, not at static initialization, and returned by reference afterwards.
const Table& Interaction() {
  static const Table t = Build<InteractionType>();
  return t;
}
const Table& Actor() {
  static const Table t = Build<InteractionActorType>();
  return t;
}

}  // namespace

const std::vector<std::string>& InteractionManagerUtility::interactionTypeNames() { return Interaction().names; }
const std::vector<std::int32_t>& InteractionManagerUtility::interactionTypeValues() { return Interaction().values; }
const std::vector<std::string>& InteractionManagerUtility::actorTypeNames() { return Actor().names; }
const std::vector<std::int32_t>& InteractionManagerUtility::actorTypeValues() { return Actor().values; }
