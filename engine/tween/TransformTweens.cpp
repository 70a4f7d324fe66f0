/*
 * Builds tweens that read and write a transform through small getter and setter lambdas. Moves,
 * scales and turns go through On, which makes a Tweener and sets its target; Axis and RotateTween
 * prepare the lambdas for single axes and for the rotation modes. Shakes and jumps have tween
 * classes of their own, so they are constructed here and handed to Tweens::Run. The lambdas hold a
 * raw pointer to the transform, which makes the target necessary.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/scene/Transform.h"
#include "engine/tween/JumpTween.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace {

// The transform is the target: the system stops the tween before a setter
// could reach a destroyed transform.
template <class T>
std::shared_ptr<Tweener<T>> On(Transform& t, typename Tweener<T>::Getter g, typename Tweener<T>::Setter s, const T& end,
                               float duration) {
  auto tw = Tweens::To<T>(std::move(g), std::move(s), end, duration);
  tw->SetTarget(&t);
  return tw;
}

// Tweens one component of the position; axis is the index 0, 1 or 2 for x, y or z.
std::shared_ptr<Tweener<float>> Axis(Transform& t, int axis, bool local, float end, float duration) {
  Transform* p = &t;
  return On<float>(
      t, [p, axis, local] { return (local ? p->localPosition() : p->position())[axis]; },
      [p, axis, local](const float& v) {
        // The whole position is read again on each step and one component replaced. A start
        // position kept from earlier would undo what another tween, say MoveY beside MoveX, has
        // done to the other axes.
        Vector3 pos = local ? p->localPosition() : p->position();
        pos[axis] = v;
        if (local) p->SetLocalPosition(pos);
        else p->SetPosition(pos);
      },
      end, duration);
}

// The value type depends on the mode, a quaternion for Fast and Euler angles for the rest, so the
// common base pointer is returned rather than a typed tweener.
TweenRef RotateTween(Transform& t, const Vector3& euler, float duration, RotateMode mode, bool local) {
  Transform* p = &t;
  auto get = [p, local] { return local ? p->localRotation() : p->rotation(); };
  auto set = [p, local](const Quaternion& q) {
    if (local) p->SetLocalRotation(q);
    else p->SetRotation(q);
  };
  switch (mode) {
    case RotateMode::Fast:
      return On<Quaternion>(t, get, set, Quaternion::Euler(euler), duration);
    case RotateMode::FastBeyond360:
      // The end is an absolute angle, not a turn to add: from 90 degrees, an end of 720 turns by
      // 630. Each step builds a fresh quaternion from the interpolated angles.
      return On<Vector3>(
          t, [get] { return get().eulerAngles(); }, [set](const Vector3& e) { set(Quaternion::Euler(e)); }, euler,
          duration);
    case RotateMode::LocalAxisAdd:
    case RotateMode::WorldAxisAdd: {
      // The getter runs once, at the start: it is where the start rotation is taken.
      auto start = std::make_shared<Quaternion>();
      // The tweened value is the added angle, running from zero to euler, and each step combines
      // it with the stored start rotation, so errors do not pile up. Multiplying on the right
      // turns about the object's own axes, on the left about the outer ones. The start sits behind
      // a shared pointer because getter and setter are separate lambdas that must see the same
      // quaternion.
      const bool own = mode == RotateMode::LocalAxisAdd;
      return On<Vector3>(
          t,
          [get, start] {
            *start = get();
            return Vector3::zero();
          },
          [set, start, own](const Vector3& e) { set(own ? *start * Quaternion::Euler(e) : Quaternion::Euler(e) * *start); },
          euler, duration);
    }
  }
  // Reached only when mode holds none of the listed values; the caller then gets a null pointer.
  return nullptr;
}

}  // namespace

std::shared_ptr<Tweener<Vector3>> TransformTweens::Move(Transform& t, const Vector3& end, float duration) {
  Transform* p = &t;
  return On<Vector3>(t, [p] { return p->position(); }, [p](const Vector3& v) { p->SetPosition(v); }, end, duration);
}
std::shared_ptr<Tweener<float>> TransformTweens::MoveX(Transform& t, float end, float d) { return Axis(t, 0, false, end, d); }
std::shared_ptr<Tweener<float>> TransformTweens::MoveY(Transform& t, float end, float d) { return Axis(t, 1, false, end, d); }
std::shared_ptr<Tweener<float>> TransformTweens::MoveZ(Transform& t, float end, float d) { return Axis(t, 2, false, end, d); }

std::shared_ptr<Tweener<Vector3>> TransformTweens::LocalMove(Transform& t, const Vector3& end, float duration) {
  Transform* p = &t;
  return On<Vector3>(t, [p] { return p->localPosition(); }, [p](const Vector3& v) { p->SetLocalPosition(v); }, end,
                     duration);
}
std::shared_ptr<Tweener<float>> TransformTweens::LocalMoveX(Transform& t, float end, float d) { return Axis(t, 0, true, end, d); }
std::shared_ptr<Tweener<float>> TransformTweens::LocalMoveY(Transform& t, float end, float d) { return Axis(t, 1, true, end, d); }
std::shared_ptr<Tweener<float>> TransformTweens::LocalMoveZ(Transform& t, float end, float d) { return Axis(t, 2, true, end, d); }

std::shared_ptr<Tweener<Vector3>> TransformTweens::Scale(Transform& t, const Vector3& end, float duration) {
  Transform* p = &t;
  return On<Vector3>(t, [p] { return p->localScale(); }, [p](const Vector3& v) { p->SetLocalScale(v); }, end,
                     duration);
}

std::shared_ptr<Tweener<Vector3>> TransformTweens::Scale(Transform& t, float end, float duration) {
  return Scale(t, Vector3(end, end, end), duration);
}

TweenRef TransformTweens::Rotate(Transform& t, const Vector3& euler, float duration, RotateMode mode) {
  return RotateTween(t, euler, duration, mode, false);
}

TweenRef TransformTweens::LocalRotate(Transform& t, const Vector3& euler, float duration, RotateMode mode) {
  return RotateTween(t, euler, duration, mode, true);
}

// Turns in world space as RotateMode::Fast does, but takes the end as a quaternion and returns the
// typed tweener.
std::shared_ptr<Tweener<Quaternion>> TransformTweens::RotateQuaternion(Transform& t, const Quaternion& end, float duration) {
  Transform* p = &t;
  return On<Quaternion>(t, [p] { return p->rotation(); }, [p](const Quaternion& q) { p->SetRotation(q); }, end, duration);
}

TweenRef TransformTweens::ShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato,
                                        float randomness, bool fadeOut) {
  // The ShakeTween constructor sets the transform as target itself, so On is not needed. The same
  // shared pointer goes to Run and to the caller.
  auto tw = std::make_shared<ShakeTween>(t, ShakeTween::Kind::Position, duration, strength, vibrato, randomness, fadeOut);
  Tweens::Run(tw);
  return tw;
}

TweenRef TransformTweens::ShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato,
                                        float randomness, bool fadeOut) {
  auto tw = std::make_shared<ShakeTween>(t, ShakeTween::Kind::Rotation, duration, strength, vibrato, randomness, fadeOut);
  Tweens::Run(tw);
  return tw;
}

TweenRef TransformTweens::Jump(Transform& t, const Vector3& end, float power, int jumps, float duration) {
  // The last argument is what tells Jump from LocalJump: false here, true there.
  auto tw = std::make_shared<JumpTween>(t, end, power, jumps, duration, false);
  Tweens::Run(tw);
  return tw;
}

TweenRef TransformTweens::LocalJump(Transform& t, const Vector3& end, float power, int jumps, float duration) {
  auto tw = std::make_shared<JumpTween>(t, end, power, jumps, duration, true);
  Tweens::Run(tw);
  return tw;
}

// Finds tweens by target, so a new shortcut must set the transform as its target, as On does, for
// this call to reach it.
int TransformTweens::Kill(Transform& t, bool complete) { return Tweens::KillTweensOf(&t, complete); }

}  // namespace engine
