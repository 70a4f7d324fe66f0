/*
 * Asks the shared camera fade to fade in when the object starts, passing its own duration.
 */
#include "game/core/LevelFadeIn.h"

#include "engine/data/Reflect.h"
#include "game/core/CameraFade.h"

void LevelFadeIn::Start() { CameraFade::Instance()->FadeIn(duration); }

static engine::TypeRegistration<LevelFadeIn> registration("LevelFadeIn", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("duration", &LevelFadeIn::duration);
});
