#pragma once
// Keyframes of one property of one part of a model: its local position,
// rotation (Euler degrees, interpolated per axis so a designer's 0 -> 90 ->
// 180 means what it says) or scale, over a clip's time. The part is named by
// its path below the animator's object ("Hips/Torso/ArmL").
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

enum class TransformProperty { Position, Rotation, Scale };

struct TransformCurve {
  struct Key {
    float time = 0;
    Vector3 value;
  };

  std::string path;
  TransformProperty property = TransformProperty::Rotation;
  // Smooth curves pass through every key without corners; linear ones go
  // straight from key to key.
  bool linear = false;
  std::vector<Key> keys;  // sorted by time

  // The value at `time`. A looping clip of `length` wraps around: the last
  // key leads smoothly into the first of the next lap. Otherwise the curve
  // holds its end values before the first key and after the last.
  Vector3 Evaluate(float time, float length, bool loop) const;
  // The same, for a time already brought into the lap by LapTime (every
  // curve of a clip shares it).
  Vector3 EvaluateInLap(float lapTime, float length, bool loop) const;
  static float LapTime(float time, float length, bool loop);
};

}  // namespace engine
