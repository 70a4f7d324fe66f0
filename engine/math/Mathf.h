#pragma once
// Scalar helpers shared by gameplay code: clamping, interpolation, angles in
// degrees, and frame-rate independent damping.
#include <cmath>
#include <limits>

namespace engine {

struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = 0.017453292f;
  static constexpr float Rad2Deg = 57.29578f;
  // Smallest positive float; used as the absolute floor in Approximately.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  static float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
  }
  static int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
  static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where value sits between a and b, as 0..1; 0 when a == b.
  static float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }
  // Hermite ease between from and to.
  static float SmoothStep(float from, float to, float t);

  static float MoveTowards(float current, float target, float maxDelta);

  // Angles in degrees. DeltaAngle is the shortest signed turn, in (-180, 180].
  static float DeltaAngle(float current, float target);
  static float LerpAngle(float a, float b, float t);
  static float MoveTowardsAngle(float current, float target, float maxDelta);

  // t wrapped into [0, length).
  static float Repeat(float t, float length);
  // t bounced back and forth between 0 and length.
  static float PingPong(float t, float length);

  // Equal up to float noise, relative to the larger magnitude.
  static bool Approximately(float a, float b);
  // 1 for zero and positive values, -1 for negative ones.
  static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

  // The whole part of v as an int, held at the int limits beyond them, and 0
  // for NaN: a float out of range converted to int is undefined behaviour.
  static int ClampToInt(double v) {
    if (!(v == v)) return 0;
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
  }
  // Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4). These three hold
  // at the int limits like ClampToInt.
  static int RoundToInt(float f);
  static int FloorToInt(float f) { return ClampToInt(std::floor(f)); }
  static int CeilToInt(float f) { return ClampToInt(std::ceil(f)); }
  static float Round(float f) { return static_cast<float>(RoundToInt(f)); }

  static float Abs(float f) { return std::fabs(f); }
  static int Abs(int i) { return i < 0 ? -i : i; }
  static float Min(float a, float b) { return a < b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Max(int a, int b) { return a > b ? a : b; }
  static float Sqrt(float f) { return std::sqrt(f); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Exp(float f) { return std::exp(f); }
  static float Log(float f) { return std::log(f); }
  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }
  static float Sin(float rad) { return std::sin(rad); }
  static float Cos(float rad) { return std::cos(rad); }
  static float Tan(float rad) { return std::tan(rad); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }

  // Critically damped spring towards target that never overshoots it.
  // velocity carries state between calls; smoothTime is roughly the time to
  // reach the target; speed is capped at maxSpeed.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                          float maxSpeed = Infinity, float deltaTime = 1.0f / 60.0f);
  // SmoothDamp taking the short way round, in degrees.
  static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                               float maxSpeed = Infinity, float deltaTime = 1.0f / 60.0f);

  // Decay factor exp(-x) of the damped spring, as the cheap rational
  // approximation the damping uses.
  static float SpringDecay(float x) { return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x); }
};

}  // namespace engine
