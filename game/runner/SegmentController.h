#pragma once
// The root of one road segment: the gates side by side in it (one of them
// is chosen; passing it disables the rest) and the places for its objects.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class SplineNode;
class Transform;
}  // namespace engine
class GateController;

class SegmentController : public engine::Behaviour {
 public:
  engine::Vector3 size{1, 1, 1};
  engine::Ref<engine::SplineNode> node;
  std::vector<engine::Ref<GateController>> gates;
  std::vector<engine::Ref<engine::Transform>> objectPositions;
  float offset = 0;

  const engine::Vector3& Size() const { return size; }
  engine::SplineNode* Node() const { return node.get(); }
  const std::vector<engine::Ref<GateController>>& Gates() const { return gates; }
  const std::vector<engine::Ref<engine::Transform>>& ObjectPositions() const { return objectPositions; }
  float Offset() const { return offset; }

  // The gate list is what is active under the segment when it is created.
  void Awake() override;
  void DisableGates();
};
