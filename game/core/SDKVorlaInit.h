#pragma once
// Starts the publisher's services once, before the first frame.
#include "engine/scene/Behaviour.h"

class SDKVorlaInit : public engine::Behaviour {
 public:
  void Start() override;
};
