#pragma once
// A road as designers describe it: segments in order along the path, and
// what the road builder needs around them (the path's shape and width, the
// runner, the finish, the scenery).
#include <string>
#include <vector>

#include "engine/data/DataAsset.h"
#include "engine/scene/Ref.h"
#include "game/core/Backgrounds.h"
#include "game/runner/Segment.h"

class Environments;

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

namespace RunnerBuilder {

class RunnerRoadData : public engine::DataAsset {
 public:
  std::vector<Segment> segments;
  std::string levelName = "Level";
  // Between the segments, along the path.
  float spacing = 1;
  // Before the first segment and after the last.
  float startLength = 20;
  float endLength = 20;
  float roadWidth = 7;
  // Sideways offsets of the path's points, one every `bendLength` units,
  // repeated along the road; none gives a straight road.
  std::vector<float> bends;
  float bendLength = 30;
  engine::Ref<engine::SceneObject> runner;
  // The camera rig placed beside the runner (a CameraTarget at its root,
  // aimed at the runner); none leaves the camera to the scene.
  engine::Ref<engine::SceneObject> camera;
  engine::Ref<engine::SceneObject> finish;
  engine::Ref<engine::Material> roadMaterial;
  std::vector<engine::Ref<engine::SceneObject>> scenery;
  // What the road leads into: an end-game arena template placed
  // `endGameDistance` past the finish, which the end of the path starts in
  // place of winning the run. None ends the level at the finish.
  engine::Ref<engine::SceneObject> endGame;
  float endGameDistance = 2;
  // The look the level is dressed in when it starts, an entry of the
  // `environments` table; None leaves the scene's look as it is.
  Backgrounds environment = Backgrounds::None;
  engine::Ref<Environments> environments;

  const std::vector<Segment>& Segments() const { return segments; }

  // Each segment's name from its template's name and the counts of its
  // gates and enemies ("Bridge Gates 2 Enemies 3").
  void RenameSegments();
};

}  // namespace RunnerBuilder
