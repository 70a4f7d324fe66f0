/*
 * Checks the scene index before acting, so a bad one logs the button's path and leaves both the
 * time scale and the current scene alone.
 */
#include "game/core/LoadSceneAction.h"

#include "engine/data/Reflect.h"
#include "engine/platform/Log.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/Time.h"

void LoadSceneAction::Execute() {
  // Valid indexes run from 0 to the count minus one: with 3 scenes, 3 is rejected.
  if (buildIndex < 0 || buildIndex >= engine::SceneManager::sceneCountInBuildSettings()) {
    engine::Log::Error("[LoadSceneAction] '" + sceneObject().Path() + "': there is no scene " +
                       std::to_string(buildIndex) + " in the build list");
    return;
  }
  engine::Time::SetTimeScale(1);
  engine::SceneManager::LoadScene(buildIndex);
}

static engine::TypeRegistration<LoadSceneAction> registration("LoadSceneAction", [](auto& t) {
  t.template Base<ButtonAction>();
  t.Field("buildIndex", &LoadSceneAction::buildIndex);
});
