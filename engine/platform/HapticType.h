#pragma once

namespace engine {

enum class HapticType { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };

// "Selection", "LightImpact", ...; "Unknown" for a value outside the list.
const char* ToString(HapticType type);

}  // namespace engine
