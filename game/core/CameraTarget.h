#pragma once
// A point a camera rig follows: every physics step it takes the chosen
// coordinates of its target's position (and always its z).
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

class CameraTarget : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Transform> myTransform;
  bool followX = false;
  bool followY = false;
  bool followZ = false;

  void SetFollow(bool x, bool y, bool z);
  void SetTarget(engine::Transform* newTarget);

  void Awake() override;
  void FixedUpdate() override;
};
