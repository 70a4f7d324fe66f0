/*
 * Draws floats, integers and points from one shared generator, so every draw affects the values
 * later callers get.
 */
#include "game/core/RandomUtility.h"

#include <stdexcept>
#include <string>

float RandomUtility::Range(float min, float max) {
  double u = std::uniform_real_distribution<double>(0.0, 1.0)(rnd);
  return min + (max - min) * static_cast<float>(u);
}

int RandomUtility::Range(int min, int max) {
  if (min > max)
    throw std::out_of_range("RandomUtility.Range: min (" + std::to_string(min) + ") is above max (" +
                            std::to_string(max) + ")");
  if (min == max) return min;
  // This distribution includes both bounds, hence max - 1: Range(0, 3) gives 0, 1 or 2.
  return std::uniform_int_distribution<int>(min, max - 1)(rnd);
}

engine::Vector3 RandomUtility::Range(const engine::Vector3& min, const engine::Vector3& max) {
  float t = Range(0.0f, 1.0f);
  return min + (max - min) * t;
}
