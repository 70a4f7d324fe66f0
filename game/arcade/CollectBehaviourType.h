#pragma once
// What a collect controller does with a piece of its type: pull it into the
// carrier, re-emit its amount as generated pieces, or pile it on the stack.
#include <cstdint>

enum class CollectBehaviourType : std::int32_t { Collect = 0, Generate = 1, Stack = 2 };
