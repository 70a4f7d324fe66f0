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

namespace {

// The keys as the curve plays them: a looping curve is periodic, and a key at
// the very end stands for the first key of the next lap, so it is left out of
// the cycle.
struct Cycle {
  const std::vector<TransformCurve::Key>& keys;
  float length;
  bool loop;
  std::size_t n;

  Cycle(const std::vector<TransformCurve::Key>& k, float len, bool lp) : keys(k), length(len), loop(lp), n(k.size()) {
    if (loop && length > 0 && n > 1 && keys[n - 1].time >= length - 1e-5f && keys[0].time <= 1e-5f) --n;
  }

  // Key i of the (possibly periodic) sequence, with its time shifted by whole laps.
  __attribute__((always_inline)) const Vector3& Key(long long i, float& t) const {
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
  }

  // The slope at key k from its neighbours (flat at the ends of a curve that
  // does not loop, so a pose eases into its hold).
  __attribute__((always_inline)) Vector3 Slope(long long k) const {
    if (!loop && (k <= 0 || k >= static_cast<long long>(n) - 1)) return Vector3::zero();
    float ta, tb;
    const Vector3& a = Key(k - 1, ta);
    const Vector3& b = Key(k + 1, tb);
    return tb > ta ? (b - a) / (tb - ta) : Vector3::zero();
  }
};

}  // namespace

void TransformCurve::Slopes(float length, bool loop, std::vector<Vector3>& out) const {
  out.clear();
  if (linear || keys.size() < 2) return;
  const Cycle cycle(keys, length, loop);
  if (cycle.n < 2) return;
  // Segments run from key -1 (the previous lap's last) to key n-1, so their
  // ends need the slopes of keys -1 .. n.
  for (long long k = -1; k <= static_cast<long long>(cycle.n); ++k) out.push_back(cycle.Slope(k));
}

Vector3 TransformCurve::EvaluateInLap(float time, float length, bool loop, const Vector3* slopes) const {
  if (keys.empty()) return property == TransformProperty::Scale ? Vector3::one() : Vector3::zero();
  if (keys.size() == 1) return keys[0].value;
  const Cycle cycle(keys, length, loop);
  const std::size_t n = cycle.n;
  if (n == 1) return keys[0].value;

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
  const Vector3& p0 = cycle.Key(i, t0);
  const Vector3& p1 = cycle.Key(i + 1, t1);
  const float h = t1 - t0;
  if (!(h > 0)) return p1;
  const float s = std::clamp((time - t0) / h, 0.0f, 1.0f);
  if (linear) return p0 + (p1 - p0) * s;
  if (slopes) return Hermite(p0, slopes[i + 1], p1, slopes[i + 2], h, s);
  return Hermite(p0, cycle.Slope(i), p1, cycle.Slope(i + 1), h, s);
}

}  // namespace engine
