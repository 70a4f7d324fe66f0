#pragma once
// A directional light (the sun). Without one, the scene is lit from above
// and in front.
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Light : public Behaviour {
 public:
  Color color = Color::white();
  float intensity = 1;

  // The first enabled light in the loaded scenes, or none.
  static Light* main();

 protected:
  void OnRegistered(World& world) override;
};

}  // namespace engine
