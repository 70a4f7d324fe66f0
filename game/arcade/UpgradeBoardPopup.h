#pragma once
// The arcade's upgrade board: a popup whose rows buy levels of the idle
// upgrades (speed, capacity, income).
#include "game/arcade/PopupController.h"

class UpgradeBoardPopup : public PopupController<UpgradeBoardPopup> {};
