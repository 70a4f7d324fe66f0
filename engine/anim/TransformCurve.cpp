#include "engine/anim/TransformCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One segment of a cubic Hermite curve of width h between p0 and p1 with
// slopes (per second) m0 and m1, at s in [0, 1].
Vector3 Hermite(const Vector3& p0, const Vector3& m0, const Vector3& p1, const Vector3& m1, float h, float s) {
  const float s2 = s * s, s3 = s2 * s;
  return p0 * (2 * s3 - 3 * s2 + 1) + m0 * (h * (s3 - 2 * s2 + s)) + p1 * (-2 * s3 + 3 * s2) + m1 * (h * (s3 - s2));
}

}  // namespace

float TransformCurve::LapTime(float time, float length, bool loop) {
  if (!loop || !(length > 0)) return time;
  // Within the first lap the remainder is the time itself; most clips are
  // many laps in, and the division is paid once per clip, not per curve.
  if (time >= 0 && time < length) return time;
  time = std::fmod(time, length);
  if (time < 0) time += length;
  return time;
}

Vector3 TransformCurve::Evaluate(float time, float length, bool loop) const {
  return EvaluateInLap(LapTime(time, length, loop), length, loop);
}

Vector3 TransformCurve::EvaluateInLap(float time, float length, bool loop) const {
  if (keys.empty()) return property == TransformProperty::Scale ? Vector3::one() : Vector3::zero();
  if (keys.size() == 1) return keys[0].value;

  // A looping curve is periodic: a key at the very end stands for the first
  // key of the next lap, so it is left out of the cycle.
  std::size_t n = keys.size();
  if (loop && length > 0) {
    if (n > 1 && keys[n - 1].time >= length - 1e-5f && keys[0].time <= 1e-5f) --n;
    if (n == 1) return keys[0].value;
  }
  // Key i of the (possibly periodic) sequence, with its time shifted by whole laps.
  auto key = [&](long long i, float& t) __attribute__((always_inline)) -> const Vector3& {
    long long lap = 0;
    if (loop) {
      // Neighbours lie at most two keys outside the lap: a step or two, not a division.
      const long long count = static_cast<long long>(n);
      for (; i < 0; --lap) i += count;
      for (; i >= count; ++lap) i -= count;
    } else {
      i = std::clamp<long long>(i, 0, static_cast<long long>(n) - 1);
    }
    t = keys[static_cast<std::size_t>(i)].time + static_cast<float>(lap) * length;
    return keys[static_cast<std::size_t>(i)].value;
  };

  long long i;  // the segment [key i, key i+1] holding `time`
  if (!loop) {
    if (time <= keys[0].time) return keys[0].value;
    if (time >= keys[n - 1].time) return keys[n - 1].value;
    i = std::upper_bound(keys.begin(), keys.begin() + static_cast<long long>(n), time,
                         [](float t, const Key& k) { return t < k.time; }) -
        keys.begin() - 1;
  } else if (time < keys[0].time) {
    i = -1;  // between the last key of the previous lap and the first
  } else {
    i = std::upper_bound(keys.begin(), keys.begin() + static_cast<long long>(n), time,
                         [](float t, const Key& k) { return t < k.time; }) -
        keys.begin() - 1;
  }
  float t0, t1;
  const Vector3& p0 = key(i, t0);
  const Vector3& p1 = key(i + 1, t1);
  const float h = t1 - t0;
  if (!(h > 0)) return p1;
  const float s = std::clamp((time - t0) / h, 0.0f, 1.0f);
  if (linear) return p0 + (p1 - p0) * s;

  // Slopes from the neighbours (flat at the ends of a curve that does not loop,
  // so a pose eases into its hold).
  auto slope = [&](long long k) __attribute__((always_inline)) {
    if (!loop && (k <= 0 || k >= static_cast<long long>(n) - 1)) return Vector3::zero();
    float ta, tb;
    const Vector3& a = key(k - 1, ta);
    const Vector3& b = key(k + 1, tb);
    return tb > ta ? (b - a) / (tb - ta) : Vector3::zero();
  };
  return Hermite(p0, slope(i), p1, slope(i + 1), h, s);
}

}  // namespace engine
