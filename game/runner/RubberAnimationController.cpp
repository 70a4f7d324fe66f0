/*
 * Registers the type and its base, exposing OnCompressEvent by name so that an animation clip can
 * reach OnCompress.
 */
#include "game/runner/RubberAnimationController.h"

#include "engine/data/Reflect.h"

static engine::TypeRegistration<RubberAnimationController> registration("RubberAnimationController", [](auto& t) {
  t.template Base<AnimationController>();
  t.Method("OnCompressEvent", &RubberAnimationController::OnCompressEvent);
});
