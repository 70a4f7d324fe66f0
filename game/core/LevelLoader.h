#pragma once
// A loading screen: loads a scene by build index in the background while a
// slider shows the progress.
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class Slider;
}  // namespace engine

class LevelLoader : public engine::Behaviour {
 public:
  int listIndex = 0;
  std::vector<std::string> scenes;
  engine::Ref<engine::SceneObject> loadingScreen;
  engine::Ref<engine::Slider> slider;

  void Start() override;
  void LoadLevel(int sceneIndex);
  void Refresh() {}

  // The bar is full once the load reports 0.9: the rest is activation.
  static float SliderValue(float progress);

 private:
  engine::Routine LoadAsynchronously(int sceneIndex);
};
