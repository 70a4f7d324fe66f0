#include "engine/math/Random.h"

#include <cmath>
#include <mutex>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

struct SharedGenerator {
  std::mutex mutex;
  std::mt19937 engine{std::random_device{}()};
};

SharedGenerator& Shared() {
  static SharedGenerator s;
  return s;
}

std::uint32_t Next() {
  SharedGenerator& s = Shared();
  std::lock_guard<std::mutex> lock(s.mutex);
  return static_cast<std::uint32_t>(s.engine());
}

// Uniform in [-1, 1]; our own mapping so results are the same everywhere.
float Signed() { return Random::value() * 2.0f - 1.0f; }

}  // namespace

void Random::Seed(std::uint32_t seed) {
  SharedGenerator& s = Shared();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.engine.seed(seed);
}

std::mt19937& Random::Generator() { return Shared().engine; }

float Random::value() {
  // 24 bits map exactly onto floats, so 0 and 1 are both reachable and the
  // steps are even.
  return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Multiply-shift maps 32 random bits onto the span without a modulo.
  std::uint64_t offset = (static_cast<std::uint64_t>(Next()) * span) >> 32;
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    Vector3 p(Signed(), Signed(), Signed());
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 p(Signed(), Signed());
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    Vector3 p(Signed(), Signed(), Signed());
    float sq = p.sqrMagnitude();
    if (sq <= 1.0f && sq > 1e-4f) return p / std::sqrt(sq);
  }
}

Quaternion Random::rotation() {
  // Three uniform numbers to a uniform unit quaternion.
  float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
  float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
  return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)).normalized();
}

}  // namespace engine
