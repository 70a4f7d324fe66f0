#pragma once
// The four sides of a square tile; the index into its neighbour array.
#include <cstdint>

enum class TileDirection : std::int32_t { N = 0, E = 1, S = 2, W = 3 };
