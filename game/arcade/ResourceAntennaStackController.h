#pragma once
// Lays a pile out as a column that bends toward the tip of a pole: the tip
// sits the pile's height out along its parent's z axis, and each piece leans
// toward it quadratically with its height, a little at the bottom and most at
// the top. When the pole's base tilts (see StackSwayController) the column
// sways.
#include "engine/scene/Ref.h"
#include "game/arcade/ResourceStackController.h"

class ResourceAntennaStackController : public ResourceStackController {
 public:
  engine::Ref<engine::Transform> poleEnd;

  engine::Transform* GetNextPositionTransform() override;

 protected:
  void UpdateStack() override;
};
