#pragma once
// A picture for images: a texture file under the assets folder, or (with no
// file) a plain shape filled with the image's colour.
#include <string>

#include "engine/data/DataAsset.h"

namespace engine {

enum class SpriteShape { Rectangle = 0, RoundedRectangle = 1, Circle = 2 };

class Sprite : public DataAsset {
 public:
  // Relative to the assets folder ("textures/coin.png"); empty for a shape.
  std::string texture;
  SpriteShape shape = SpriteShape::Rectangle;
  // Of a rounded rectangle, in interface units.
  float cornerRadius = 16;
};

}  // namespace engine
