#include "game/combat/HealthBar.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/combat/DamageableController.h"

HealthBar::HealthBar()
    : damageableListener_(this, &HealthBar::damageable, &DamageableController::OnChange, &HealthBar::Damageable_OnChange) {}

void HealthBar::Awake() {
  if (!damageable) damageable = GetComponentInParent<DamageableController>(true);
  // The image's kind cannot be named in content (its "type" is the component's).
  if (fill) {
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
  }
}

void HealthBar::OnEnable() {
  damageableListener_.Enable();
  Show();
}

void HealthBar::OnDisable() {
  damageableListener_.Disable();
}

void HealthBar::Damageable_OnChange(engine::Object*, const engine::EventArgs&) { Show(); }

void HealthBar::Show() {
  if (!damageable) return;
  if (fill) fill->SetFillAmount(damageable->CurrentHealthPercent());
  // The bar may sit on this very object: hiding it would stop the listening
  // that shows it again, so only a separate bar object hides.
  if (bar && &bar->sceneObject() != &sceneObject()) bar->sceneObject().SetActive(!damageable->IsDead());
}

static engine::TypeRegistration<HealthBar> registration("HealthBar", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("damageable", &HealthBar::damageable);
  t.Field("fill", &HealthBar::fill);
  t.Field("bar", &HealthBar::bar);
});
