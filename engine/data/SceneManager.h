#pragma once
// Scenes by build index: the build list (assets/build.json), loading at once
// (at the end of the frame) or in the background with progress, the active
// scene's build index and the scene-loaded notification.
#include <memory>
#include <string>
#include <vector>

#include "engine/data/LoadError.h"
#include "engine/events/Event.h"
#include "engine/routine/Routine.h"

namespace engine {

class Scene;

// A background scene load. progress runs 0 → 0.9 while loading; the scene is
// activated (and isDone set, progress 1) once allowSceneActivation holds.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  bool allowSceneActivation = true;
  Event<AsyncOperation&> completed;
  // co_await op->Wait() in a routine.
  WaitUntil Wait() const;

 private:
  friend class SceneManager;
  friend class SceneLoadSystem;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
};

class SceneManager {
 public:
  // Reads assets/build.json: {"scenes": ["scenes/Game.json", ...]}.
  static bool LoadBuildList(LoadErrors* errors = nullptr);
  static void SetBuildList(std::vector<std::string> scenePaths);
  static const std::vector<std::string>& buildList();
  static int sceneCountInBuildSettings();

  // Replaces the loaded scenes at the end of the frame.
  static void LoadScene(int buildIndex);
  static void LoadSceneFile(const std::string& path);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  // Loads at once (program start, tests). On failure the errors are logged
  // and returned and the current scenes stay as they were.
  static bool LoadSceneNow(int buildIndex, LoadErrors* errors = nullptr);
  static bool LoadSceneFileNow(const std::string& path, int buildIndex = -1, LoadErrors* errors = nullptr);

  static Scene& GetActiveScene();
  static int activeSceneBuildIndex();
  static Event<Scene&>& sceneLoaded();
};

}  // namespace engine
