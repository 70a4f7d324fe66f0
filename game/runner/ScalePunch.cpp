/*
 * Remembers the target's scale in Awake, then on each Punch jumps to a larger scale and tweens
 * back to the remembered one.
 */
#include "game/runner/ScalePunch.h"

#include "engine/data/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

void ScalePunch::Awake() {
  if (!target) target = &transform();
  restScale_ = target->localScale();
}

void ScalePunch::Punch() {
  if (!target) return;
  // A punch during a punch starts again from rest, so hits never pile up into growth.
  if (tween_) tween_->Kill();
  // With strength 0.15 a rest scale of 2 jumps to 2.3; OutBack then carries it slightly below 2
  // before it settles.
  target->SetLocalScale(restScale_ * (1 + strength));
  auto t = engine::TransformTweens::Scale(*target, restScale_, duration);
  t->SetEase(engine::Ease::OutBack);
  tween_ = t;
}

static engine::TypeRegistration<ScalePunch> registration("ScalePunch", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("target", &ScalePunch::target);
  t.Field("strength", &ScalePunch::strength);
  t.Field("duration", &ScalePunch::duration);
  t.Method("Punch", &ScalePunch::Punch);
});
