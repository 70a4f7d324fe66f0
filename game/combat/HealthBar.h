#pragma once
// The bar above a fighter: its fill shows the share of health left, and the
// whole bar hides once the fighter is dead (it falls without one).
#include "engine/events/FieldListener.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Object;
struct EventArgs;
}  // namespace engine
class DamageableController;

class HealthBar : public engine::Behaviour {
 public:
  // The health shown: the nearest one at or above the bar when not set.
  engine::Ref<DamageableController> damageable;
  engine::Ref<engine::Image> fill;
  // What hides at death (an object below this one); nothing hides when not set.
  engine::Ref<engine::Transform> bar;

  HealthBar();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Show();

 private:
  void Damageable_OnChange(engine::Object* sender, const engine::EventArgs& e);
  // Only an enabled bar listens to its health.
  engine::FieldListener<DamageableController> damageableListener_;
};
