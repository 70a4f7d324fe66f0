#pragma once
// What a hit looks like: the model flashes and is knocked back a little
// along its own back, then returns. Healing and misses show nothing.
#include <vector>

#include "engine/events/FieldListener.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Material;
class Object;
class Transform;
struct EventArgs;
}  // namespace engine
class DamageableController;

class HitReaction : public engine::Behaviour {
 public:
  // The nearest health at or above this object when not set.
  engine::Ref<DamageableController> damageable;
  // The part that flashes and moves; this object when not set.
  engine::Ref<engine::Transform> model;
  engine::Color flashColor{1, 1, 1, 1};
  float flashDuration = 0.15f;
  float knockback = 0.35f;
  float knockbackDuration = 0.2f;

  HitReaction();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  int hitsShown() const { return hitsShown_; }

 private:
  void Damageable_OnDamage(engine::Object* sender, const engine::EventArgs& e);
  void Flash();
  void KnockBack();

  // Only an enabled reaction listens for hits.
  engine::FieldListener<DamageableController> damageableListener_;
  int lastHealth_ = 0;
  int hitsShown_ = 0;
  engine::Vector3 rest_;
  bool moving_ = false;
  engine::TweenRef knock_;
  struct Tint {
    engine::Ref<engine::Material> material;
    engine::Color color;
  };
  std::vector<Tint> tints_;
  std::vector<engine::TweenRef> flashes_;
};
