/*
 * Registers the sprite's fields and the names of its shapes with the reflection system, on top of
 * DataAsset.
 */
#include "engine/ui/Sprite.h"

#include "engine/data/Reflect.h"

namespace engine {

static EnumRegistration<SpriteShape> shapeEnum("SpriteShape", {{"Rectangle", SpriteShape::Rectangle},
                                                               {"RoundedRectangle", SpriteShape::RoundedRectangle},
                                                               {"Circle", SpriteShape::Circle}});

static TypeRegistration<Sprite> registration("Sprite", [](auto& t) {
  t.template Base<DataAsset>();
  // Only the texture carries the assets mark, since it is a path relative to that folder.
  t.Field("texture", &Sprite::texture).InsideAssets();
  t.Field("shape", &Sprite::shape);
  t.Field("cornerRadius", &Sprite::cornerRadius);
});

}  // namespace engine
