// A scene that loads is made the active scene and runs a few frames, as the
// game would run it.
#include "engine/data/SceneLoader.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/World.h"
#include "fuzz/support/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Setup();
  const std::string path = fuzz::Write("scene.json", data, size);
  // A world of its own, so what one input leaves behind (objects kept across
  // loads, systems) never meets the next.
  engine::World world;
  engine::LoadErrors errors;
  if (engine::SceneManager::LoadSceneFileNow(path, -1, &errors))
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60.0f);
  return 0;
}
