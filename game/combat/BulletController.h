#pragma once
// A bullet that homes in on one target: its flight time is fixed at the
// release from the distance and `speed`, while its end point follows the
// target; it hits on arrival, and a target that dies or goes during the
// flight ends the flight at once without damage.
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/combat/ProjectileController.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

class BulletController : public ProjectileController {
 public:
  // The aiming point above a target's origin.
  static constexpr engine::Vector3 kAimOffset{0.0f, 1.8f, 0.0f};

  float speed = 1;
  engine::Ref<engine::Transform> content;
  engine::Ref<engine::Rigidbody> rigidbody;
  bool released = false;
  engine::Vector3 lastPosition;
  engine::Vector3 currentPosition;

  // A speed of 0 or less (or a distance that gives no finite flight time)
  // hits at once.
  void Release(const DamageableTargets& targets, int damage) override;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  // Ends the flight without its completion: a bullet switched off or going
  // away deals no damage.
  void OnDisable() override;

 private:
  bool TargetStands() const;
  bool GoingAway() const;
  void Fly(float t);
  void Arrive();

  engine::Ref<DamageableController> target_;
  int damage_ = 0;
  engine::Vector3 start_;
  engine::TweenRef flight_;
  bool arrived_ = false;
};
