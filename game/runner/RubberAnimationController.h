#pragma once
// The band's animation: its clip calls OnCompressEvent at the moment the
// band snaps tight around the fruit, which starts the fruit's squeeze.
#include "engine/events/Event.h"
#include "game/runner/AnimationController.h"

class RubberAnimationController : public AnimationController {
 public:
  engine::Callback OnCompress;

  void OnCompressEvent() { OnCompress.Invoke(); }
};
