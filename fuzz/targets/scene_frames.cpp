// A scene that loads is made the active scene and runs a few frames, as the
// game would run it; then it is unloaded.
#include "engine/data/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "fuzz/support/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Setup();
  const std::string path = fuzz::Write("scene.json", data, size);
  engine::World& world = engine::World::Current();
  engine::LoadErrors errors;
  if (engine::SceneManager::LoadSceneFileNow(path, -1, &errors))
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60.0f);
  world.UnloadScenes();
  return 0;
}
