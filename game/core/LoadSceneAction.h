#pragma once
// A button that takes the player to another scene of the build list (the
// runner game's way into the arcade mode, and the way back). The scene
// loads at the end of the frame of the click; the time scale is put back to
// normal first, as a paused game would otherwise arrive frozen.
#include "game/core/ButtonAction.h"

class LoadSceneAction : public ButtonAction {
 public:
  int buildIndex = 0;

  void Execute() override;
};
