#pragma once
// Where the stage manager's load routine stands.
#include <cstdint>

enum class StageManagerState : std::int32_t {
  None = 0,
  Loading = 1,
  Loaded = 2,
  Started = 3,
  Unloading = 4,
  Unloaded = 5,
};
