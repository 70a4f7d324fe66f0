#pragma once
// The fixed cycle an interaction runs through, one handler per frame.
#include <cstdint>

enum class InteractionState : std::int32_t {
  None = 0,
  Begin = 1,
  TransitionIn = 2,
  Interacting = 3,
  TransitionOut = 4,
  End = 5,
};
