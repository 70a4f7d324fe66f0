#pragma once
// Which level of a base upgrade unlocks the upgrade built on it.
namespace IdleFramework {

enum class UnlockMethod { Level = 0, MaxLevel = 1 };

}  // namespace IdleFramework
