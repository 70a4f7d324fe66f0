#pragma once
// How a generated piece comes into the world (a data asset designers pick
// per generator). The handle resolves when the piece has arrived.
#include "engine/data/DataAsset.h"
#include "engine/promise/Promise.h"
#include "game/arcade/GeneratorAnimationData.h"

class GeneratorAnimation : public engine::DataAsset {
 public:
  virtual engine::Promise<> Animate(const GeneratorAnimationData& data) = 0;
};
