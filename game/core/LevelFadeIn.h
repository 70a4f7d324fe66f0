#pragma once
// Every level change reloads the scene: the new level comes out of black
// over `duration` seconds rather than appearing at a cut.
#include "engine/scene/Behaviour.h"

class LevelFadeIn : public engine::Behaviour {
 public:
  float duration = 0.4f;

  void Start() override;
};
