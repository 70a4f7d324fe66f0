/*
 * Turns a held key or a recent tap into the idle manager's fast-forward flag, rewritten on every
 * update while a manager exists.
 */
#include "game/idle/TapToFastForward.h"

#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "game/core/GuiRaycast.h"
#include "game/idle/IdleManager.h"

namespace IdleFramework {

TapToFastForward::TapToFastForward() : guiLayers(engine::LayerMask::GetMask({"UI"})) {}

void TapToFastForward::Update() {
  bool fast = engine::Input::GetKey(engine::KeyCode::S);
  engine::Vector3 m = engine::Input::mousePosition();
  engine::Vector2 p(m.x, m.y);
  // Over the interface the whole tap block is skipped, so the remaining time neither acts nor runs
  // down there.
  if (!GuiRaycast::PointOverGui(p, guiLayers) && tapTimeout > 0) {
    // Read before a release can refill tapTime, so a tap takes effect on the next update.
    fast = fast || tapTime > 0;
    // The squared limit means a distance under 0.00001, so practically any movement between press
    // and release makes it a drag.
    if (engine::Input::GetMouseButtonUp(0) && (p - downPosition).sqrMagnitude() < 1e-10f) {
      downPosition = engine::Vector2();
      tapTime = tapTimeout;
    } else if (engine::Input::GetMouseButtonDown(0)) {
      downPosition = p;
    } else if (tapTime > 0) {
      tapTime -= engine::Time::deltaTime();
    }
  }
  if (IdleManager* manager = IdleManager::Instance()) manager->SetFastForward(fast);
}

static engine::TypeRegistration<TapToFastForward> registration("TapToFastForward", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("guiLayers", &TapToFastForward::guiLayers);
  t.Field("tapTimeout", &TapToFastForward::tapTimeout);
});

}  // namespace IdleFramework
