#pragma once
// Tween shortcuts for transforms. Each tween targets the transform, so it
// stops by itself when the object is destroyed.
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweener.h"

namespace engine {

class Transform;

// Fast: the shortest turn to the end rotation. FastBeyond360: Euler angles
// interpolated as numbers (a 720 turn spins twice). LocalAxisAdd and
// WorldAxisAdd: the angles are added to the start rotation, about the
// object's own axes or about the world's (parent's, for local rotation).
enum class RotateMode { Fast, FastBeyond360, LocalAxisAdd, WorldAxisAdd };

class TransformTweens {
 public:
  static std::shared_ptr<Tweener<Vector3>> Move(Transform& t, const Vector3& end, float duration);
  static std::shared_ptr<Tweener<float>> MoveX(Transform& t, float end, float duration);
  static std::shared_ptr<Tweener<float>> MoveY(Transform& t, float end, float duration);
  static std::shared_ptr<Tweener<float>> MoveZ(Transform& t, float end, float duration);
  static std::shared_ptr<Tweener<Vector3>> LocalMove(Transform& t, const Vector3& end, float duration);
  static std::shared_ptr<Tweener<float>> LocalMoveX(Transform& t, float end, float duration);
  static std::shared_ptr<Tweener<float>> LocalMoveY(Transform& t, float end, float duration);
  static std::shared_ptr<Tweener<float>> LocalMoveZ(Transform& t, float end, float duration);

  static std::shared_ptr<Tweener<Vector3>> Scale(Transform& t, const Vector3& end, float duration);
  static std::shared_ptr<Tweener<Vector3>> Scale(Transform& t, float end, float duration);

  // World rotation; `euler` in degrees.
  static TweenRef Rotate(Transform& t, const Vector3& euler, float duration, RotateMode mode = RotateMode::Fast);
  static TweenRef LocalRotate(Transform& t, const Vector3& euler, float duration, RotateMode mode = RotateMode::Fast);
  static std::shared_ptr<Tweener<Quaternion>> RotateQuaternion(Transform& t, const Quaternion& end, float duration);

  static TweenRef ShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                                float randomness = 90, bool fadeOut = true);
  static TweenRef ShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                                float randomness = 90, bool fadeOut = true);

  static TweenRef Jump(Transform& t, const Vector3& end, float power, int jumps, float duration);
  static TweenRef LocalJump(Transform& t, const Vector3& end, float power, int jumps, float duration);

  // Kills every tween targeting this transform.
  static int Kill(Transform& t, bool complete = false);
};

}  // namespace engine
