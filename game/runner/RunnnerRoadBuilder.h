#pragma once
// The road builder's settings inside a level: which road data the level was
// built from and where the built parts went. Building is a design-time
// step (`game build-road`, RoadTemplateWriter); in the running game only
// erasing the built road does anything.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Spline;
class SplineMesh;
class Transform;
}  // namespace engine
class SegmentController;

namespace RunnerBuilder {

class RunnerRoadData;

class RunnnerRoadBuilder : public engine::Behaviour {
 public:
  engine::Ref<RunnerRoadData> roadData;
  engine::Ref<engine::Spline> splineComputer;
  engine::Ref<engine::Transform> container;
  engine::Ref<engine::SplineMesh> splineMesh;
  float spacing = 1;
  engine::Ref<engine::Transform> gatesContainer;
  engine::Ref<engine::Transform> enemiesContainer;
  engine::Ref<engine::Transform> miscContainer;

  // No effect in the running game: roads are built by `game build-road`.
  void BuildRoad() {}
  template <class T>
  void CreateObjects(const std::vector<engine::Ref<T>>&, SegmentController*, engine::Transform*) {}
  void EraseRoad();
};

}  // namespace RunnerBuilder
