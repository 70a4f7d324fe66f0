#pragma once
// One entry of a road: the segment's template with the gates, enemies and
// other objects the road builder places in it. `gateSetups` (parallel to
// gates) and `lanes` (parallel to enemies, then objects) let one template
// serve many places; an entry left out keeps the template's own values.
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/runner/GateSetup.h"

namespace engine {
class SceneObject;
}
class SegmentController;
class GateController;

namespace RunnerBuilder {

struct Segment {
  // Kept up to date by RunnerRoadData::RenameSegments.
  std::string name;
  engine::Ref<SegmentController> segmentController;
  std::vector<engine::Ref<GateController>> gates;
  std::vector<engine::Ref<engine::SceneObject>> enemies;
  std::vector<engine::Ref<engine::SceneObject>> objects;
  std::vector<GateSetup> gateSetups;
  // Across the road, in world units from its middle.
  std::vector<float> lanes;

  SegmentController* GetSegmentController() const { return segmentController.get(); }
  const std::vector<engine::Ref<GateController>>& Gates() const { return gates; }
  const std::vector<engine::Ref<engine::SceneObject>>& Enemies() const { return enemies; }
};

}  // namespace RunnerBuilder
