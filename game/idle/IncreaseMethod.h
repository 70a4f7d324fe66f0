#pragma once
// How a price or a modifier grows per level.
namespace IdleFramework {

enum class IncreaseMethod { Value = 0, Percent = 1 };

}  // namespace IdleFramework
