#pragma once
// Taps on the play area (not drags, not on the interface) and a held S key
// switch the idle manager's fast-forward on; each tap keeps it on for
// tapTimeout seconds, taps in a row extend it.
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/LayerMask.h"

namespace IdleFramework {

class TapToFastForward : public engine::Behaviour {
 public:
  TapToFastForward();

  engine::LayerMask guiLayers;
  float tapTimeout = 0.3f;
  // The fast-forward time left.
  float tapTime = 0;
  // Where the last press began, shared by every instance.
  static inline engine::Vector2 downPosition;

  void Update() override;
};

}  // namespace IdleFramework
