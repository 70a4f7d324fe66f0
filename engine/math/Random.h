#pragma once
// The engine's shared random generator. One generator serves the whole
// process so that reseeding it makes a run reproducible. Meant for the main
// thread; calls are serialised anyway so a stray worker call cannot corrupt it.
#include <cstdint>
#include <random>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Random {
  // Until the first Seed call the generator starts from a nondeterministic seed.
  static void Seed(std::uint32_t seed);

  // Uniform in [0, 1], both ends included.
  static float value();
  // Uniform in [min, max] (either order).
  static float Range(float min, float max);
  // Uniform integer in [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive);

  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();
  static Vector3 onUnitSphere();
  // Uniformly distributed rotation.
  static Quaternion rotation();

  // The generator itself, for std distributions and shuffles. Not guarded:
  // use from the main thread only. The same draws from std distributions may
  // differ between standard libraries; the functions above do not.
  static std::mt19937& Generator();
};

}  // namespace engine
