#pragma once
// The collectible an intent or a collect is about.
#include "engine/events/Event.h"

class CollectibleController;

struct CollectEventArgs : engine::EventArgs {
  CollectibleController* collectible = nullptr;
};
