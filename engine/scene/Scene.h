#pragma once
// A loaded scene: its root objects, its file and its place in the build list.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
 public:
  std::string name;
  std::string path;     // content file, relative to the assets folder
  int buildIndex = -1;  // -1 for scenes made in code and the persistent scene
  bool isLoaded = true;

  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
  std::size_t rootCount() const { return roots_.size(); }

 private:
  friend class World;
  friend class SceneObject;
  friend class Transform;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
