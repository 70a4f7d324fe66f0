/*
 * Sends Start, OnEnable and SetDirty through the virtual Validate, whose base version only raises
 * OnInvalidate. An override that works out values must call Invalidate itself afterwards, or the
 * entities listening to this one never hear of the change.
 */
#include "game/idle/IdleEntityController.h"

#include "engine/data/Reflect.h"

namespace IdleFramework {

void IdleEntityController::Start() { Validate(); }

void IdleEntityController::OnEnable() { Validate(); }

void IdleEntityController::OnDisable() {}

void IdleEntityController::Invalidate() { OnInvalidate.Invoke(this, engine::EventArgs{}); }

void IdleEntityController::Validate() { Invalidate(); }

void IdleEntityController::SetDirty() { Validate(); }

static engine::TypeRegistration<IdleEntityController> registration("IdleEntityController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("id", &IdleEntityController::id);
  t.Field("prefix", &IdleEntityController::prefix);
  t.Method("Validate", &IdleEntityController::Validate);
});

}  // namespace IdleFramework
