/*
 * Shows a loss of health as a colour flash and a short push on the model. The damage handler
 * compares the new health with lastHealth_ and, when it fell, calls Flash and KnockBack, which run
 * as separate tweens. A new hit kills the running tweens and starts again, while tints_ and rest_
 * keep the colours and position to return to. Disabling puts both back at once.
 */
#include "game/combat/HitReaction.h"

#include "engine/data/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialTweens.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/combat/DamageableController.h"

HitReaction::HitReaction()
    : damageableListener_(this, &HitReaction::damageable, &DamageableController::OnDamage,
                          &HitReaction::Damageable_OnDamage) {}

void HitReaction::Awake() {
  if (!damageable) damageable = GetComponentInParent<DamageableController>(true);
  if (!model) model = &transform();
}

void HitReaction::OnEnable() {
  damageableListener_.Enable();
  // Health is read anew on enabling, so a loss while disabled is not shown as part of a later
  // event.
  if (DamageableController* d = damageableListener_.listened()) lastHealth_ = d->CurrentHealth();
}

void HitReaction::OnDisable() {
  damageableListener_.Disable();
  // The tweens are killed before colours and position are restored, or they could write over them
  // afterwards.
  if (knock_) knock_->Kill(false);
  for (auto& f : flashes_)
    if (f) f->Kill(false);
  flashes_.clear();
  for (const Tint& t : tints_)
    if (t.material) t.material->SetMainColor(t.color);
  if (moving_ && model) model->SetLocalPosition(rest_);
  moving_ = false;
}

void HitReaction::Damageable_OnDamage(engine::Object*, const engine::EventArgs&) {
  const int now = damageable ? damageable->CurrentHealth() : 0;
  // From 10 to 7 is a hit; from 7 to 9 only raises the stored value, so a later 8 is a hit again.
  const bool hurt = now < lastHealth_;
  lastHealth_ = now;
  if (!hurt || !model) return;
  ++hitsShown_;
  Flash();
  KnockBack();
}

void HitReaction::Flash() {
  if (tints_.empty()) {
    // The colours to return to are read once, before any flash changed them.
    for (engine::Renderer* r : model->GetComponentsInChildren<engine::Renderer>())
      for (engine::Material* m : r->materials()) tints_.push_back({m, m->mainColor()});
  }
  for (auto& f : flashes_)
    if (f) f->Kill(false);
  flashes_.clear();
  for (const Tint& t : tints_) {
    if (!t.material) continue;
    t.material->SetMainColor(flashColor);
    engine::Material* m = t.material.get();
    const engine::Color back = t.color;
    auto tween = engine::Tweens::To<engine::Color>([m] { return m->mainColor(); },
                                                   [m](const engine::Color& c) { m->SetMainColor(c); }, back, flashDuration);
    tween->SetTarget(m);
    flashes_.push_back(tween);
  }
}

void HitReaction::KnockBack() {
  if (knock_) knock_->Kill(false);
  // A hit during a push keeps the old rest_; reading the displaced position would make the model
  // drift with repeated hits.
  if (!moving_) rest_ = model->localPosition();
  moving_ = true;
  engine::Transform* parent = model->parent();
  // The push is added to the local position, so the world direction is turned into the parent's
  // space.
  const engine::Vector3 back = parent ? parent->InverseTransformDirection(-model->forward()) : -model->forward();
  engine::Transform* m = model.get();
  const engine::Vector3 rest = rest_;
  const float distance = knockback;
  // Out and back: two halves of one yoyo.
  knock_ = engine::Tweens::Value(0, 1, knockbackDuration * 0.5f,
                                 [m, rest, back, distance](float t) { m->SetLocalPosition(rest + back * (distance * t)); });
  // With the defaults the model is 0.35 out after 0.1 seconds and back at rest_ after 0.2.
  knock_->SetLoops(2, engine::LoopType::Yoyo).SetTarget(m);
  knock_->OnComplete([this] { moving_ = false; });
}

static engine::TypeRegistration<HitReaction> registration("HitReaction", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("damageable", &HitReaction::damageable);
  t.Field("model", &HitReaction::model);
  t.Field("flashColor", &HitReaction::flashColor);
  t.Field("flashDuration", &HitReaction::flashDuration);
  t.Field("knockback", &HitReaction::knockback);
  t.Field("knockbackDuration", &HitReaction::knockbackDuration);
});
