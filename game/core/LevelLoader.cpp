/*
 * Loads a scene in the background from a routine that updates the bar once per frame until the
 * operation is done. Start launches it with listIndex, and LoadLevel launches a separate routine
 * for whatever index it is given.
 */
#include "game/core/LevelLoader.h"

#include <algorithm>

#include "engine/data/Reflect.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"

void LevelLoader::Start() { StartRoutine(LoadAsynchronously(listIndex)); }

void LevelLoader::LoadLevel(int sceneIndex) { StartRoutine(LoadAsynchronously(sceneIndex)); }

// A progress of 0.45 gives 0.5 and 0.9 gives 1; anything above is clamped to 1.
float LevelLoader::SliderValue(float progress) { return std::clamp(progress / 0.9f, 0.0f, 1.0f); }

engine::Routine LevelLoader::LoadAsynchronously(int sceneIndex) {
  std::shared_ptr<engine::AsyncOperation> operation = engine::SceneManager::LoadSceneAsync(sceneIndex);
  if (loadingScreen) loadingScreen->SetActive(true);
  while (!operation->isDone()) {
    if (slider) slider->SetValue(SliderValue(operation->progress()));
    // Hands control back until the next frame; without it the loop would block the game while
    // waiting.
    co_await engine::WaitNextFrame{};
  }
}

static engine::TypeRegistration<LevelLoader> registration("LevelLoader", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("listIndex", &LevelLoader::listIndex);
  t.Field("scenes", &LevelLoader::scenes);
  t.Field("loadingScreen", &LevelLoader::loadingScreen);
  t.Field("slider", &LevelLoader::slider);
  t.Method("LoadLevel", &LevelLoader::LoadLevel);
  t.Method("Refresh", &LevelLoader::Refresh);
});
