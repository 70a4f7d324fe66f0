#pragma once
// A generated piece flies from a world object to a point (a screen counter,
// typically) and vanishes there; the handle resolves on arrival.
#include "engine/tween/Ease.h"
#include "game/arcade/GeneratorAnimation.h"

class CurrencyCollectAnimation : public GeneratorAnimation {
 public:
  engine::Ease ease = engine::Ease::Linear;
  float duration = 0.3f;

  engine::Promise<> Animate(const GeneratorAnimationData& data) override;
};
