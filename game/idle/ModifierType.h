#pragma once
// How a modifier combines with the value it is applied to.
namespace IdleFramework {

enum class ModifierType { Multiply = 0, Add = 1 };

}  // namespace IdleFramework
