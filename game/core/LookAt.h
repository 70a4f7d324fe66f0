#pragma once
// Keeps an object facing a target (the main camera unless set), with the
// target's up axis, turned further by a fixed Euler rotation.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

class LookAt : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  engine::Vector3 rotation;

  void Awake() override;
  void Update() override;
};
