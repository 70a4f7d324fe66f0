#pragma once
// Tags of interactions; designers give the generic members display names in
// the interaction settings asset.
#include <cstdint>

enum class InteractionType : std::int32_t {
  None = 0, Default = 1,
  InteractionType2, InteractionType3, InteractionType4, InteractionType5, InteractionType6, InteractionType7,
  InteractionType8, InteractionType9, InteractionType10, InteractionType11, InteractionType12, InteractionType13,
  InteractionType14, InteractionType15, InteractionType16, InteractionType17, InteractionType18, InteractionType19,
  InteractionType20, InteractionType21, InteractionType22, InteractionType23, InteractionType24, InteractionType25,
  InteractionType26, InteractionType27, InteractionType28, InteractionType29, InteractionType30, InteractionType31,
};
