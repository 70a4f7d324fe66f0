/*
 * Maps each HapticType to its own name as a string literal, so the caller has nothing to free.
 */
#include "engine/platform/HapticType.h"

namespace engine {

const char* ToString(HapticType type) {
  switch (type) {
    case HapticType::Selection: return "Selection";
    case HapticType::Success: return "Success";
    case HapticType::Warning: return "Warning";
    case HapticType::Failure: return "Failure";
    case HapticType::LightImpact: return "LightImpact";
    case HapticType::MediumImpact: return "MediumImpact";
    case HapticType::HeavyImpact: return "HeavyImpact";
    case HapticType::RigidImpact: return "RigidImpact";
    case HapticType::SoftImpact: return "SoftImpact";
  }
  // Reached only by a value cast from outside the enumerators.
  return "Unknown";
}

}  // namespace engine
