#pragma once
// The sign above an obstacle: what running into it costs ("-4"), or "KILL"
// when it takes all the runner's power. Written from the obstacle itself so
// that the sign never disagrees with the damage a designer set.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}
class ObstacleController;

class ObstacleDamageLabel : public engine::Behaviour {
 public:
  engine::Ref<ObstacleController> obstacle;
  engine::Ref<engine::Text> text;

  void Start() override { Refresh(); }
  void Refresh();
};
