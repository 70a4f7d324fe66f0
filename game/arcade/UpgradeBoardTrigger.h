#pragma once
// The place in a stage that opens the upgrade board.
#include "game/arcade/PopupTriggerController.h"
#include "game/arcade/UpgradeBoardPopup.h"

class UpgradeBoardTrigger : public PopupTriggerController<UpgradeBoardPopup> {
 public:
  // The board lives in the scene's interface, which a stage template cannot
  // point at: the one live board is the popup.
  PopupController<UpgradeBoardPopup>* Popup() override { return UpgradeBoardPopup::Instance(); }
};
