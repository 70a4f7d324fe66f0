#pragma once
// The game's own random numbers: one generator with the standard library's
// default seed, shared by every call.
#include <random>

#include "engine/math/Vector3.h"

class RandomUtility {
 public:
  static inline std::mt19937 rnd{};

  // min + (max - min) * u, u a fresh double in [0, 1) narrowed to float.
  static float Range(float min, float max);
  // A fresh integer in [min, max); equal bounds give min. min above max throws
  // std::out_of_range, as the standard library reports a bad range.
  static int Range(int min, int max);
  // One fraction for all three axes: the point lies on the segment from min to max.
  static engine::Vector3 Range(const engine::Vector3& min, const engine::Vector3& max);
};
