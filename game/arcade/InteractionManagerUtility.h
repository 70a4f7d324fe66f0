#pragma once
// Member names and values of the interaction enumerations, in ascending order
// of value read as unsigned 32-bit (so the top bit comes last).
#include <cstdint>
#include <string>
#include <vector>

class InteractionManagerUtility {
 public:
  static const std::vector<std::string>& interactionTypeNames();
  static const std::vector<std::int32_t>& interactionTypeValues();
  static const std::vector<std::string>& actorTypeNames();
  static const std::vector<std::int32_t>& actorTypeValues();
};
