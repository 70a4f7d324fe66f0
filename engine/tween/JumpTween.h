#pragma once
// Moves a transform to a point in `jumps` hops of height `power` above the
// straight line; the ease applies to the whole way.
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

class JumpTween : public Tween {
 public:
  JumpTween(Transform& transform, const Vector3& end, float power, int jumps, float duration, bool local);

 protected:
  void Startup() override;
  void Apply(float e, int loop) override;
  float SpeedDistance() const override { return Vector3::Distance(start_, end_); }

 private:
  Transform* transform_;
  Vector3 endValue_;
  Vector3 start_;
  Vector3 end_;
  float power_;
  int jumps_;
  bool local_;
};

}  // namespace engine
