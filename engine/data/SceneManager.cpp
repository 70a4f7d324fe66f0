/*
 * Replaces the world's current scene, at once, at the end of the frame or after a background load.
 * Each route ends in CommitScene, which is reached only once the file has loaded without errors,
 * so a failed load leaves the current scene in place. A background load does only the file reading
 * and JSON parsing on its own thread; SceneLoadSystem builds the objects later, at the end of a
 * frame. Build indices are positions in a shared list, which is read from build.json when it is
 * needed and still empty.
 */
#include "engine/data/SceneManager.h"

#include <chrono>
#include <future>
#include <nlohmann/json.hpp>

#include "engine/data/RequiredFields.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

std::vector<std::string>& BuildList() {
  static std::vector<std::string> list;
  return list;
}

void LogErrors(const LoadErrors& errors) {
  for (auto& e : errors) Log::Error(e.ToString());
}

bool CommitScene(SceneFile& file, const std::string& path, int buildIndex) {
  World& world = World::Current();
  world.UnloadScenes();
  Scene& scene = world.activeScene();
  scene.name = file.name;
  scene.path = path;
  scene.buildIndex = buildIndex;
  // The sections' work runs when the old scenes are unloaded and the new objects are not yet
  // committed.
  for (auto& fn : file.onCommit) fn();
  // Must come before the commits below, which move the roots away and leave null pointers in the
  // list.
  for (auto& root : file.roots) RequiredFields::LogMissing(*root, path);
  // One batch for the whole scene so that execution order holds across roots.
  world.BeginBatch();
  for (auto& root : file.roots) world.Commit(std::move(root));
  world.EndBatch();
  file.roots.clear();
  // This check searches the world, so it has to wait until all the roots are in it.
  RequiredFields::LogMissingInScene(path);
  SceneManager::sceneLoaded().Invoke(scene);
  return true;
}

std::string PathOf(int buildIndex, LoadErrors* errors) {
  auto& list = BuildList();
  // A failed read leaves the list empty, so the next request tries the file again.
  if (list.empty()) SceneManager::LoadBuildList(errors);
  // With three scenes, 0 to 2 are valid and 3 is refused. The empty string returned then is how
  // callers recognise failure.
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
    LoadError e{"build.json", "", "", "no scene with build index " + std::to_string(buildIndex) + " (the build list has " +
                                          std::to_string(list.size()) + ")"};
    Log::Error(e.ToString());
    if (errors) errors->push_back(e);
    return "";
  }
  return list[buildIndex];
}

struct PendingLoad {
  std::shared_ptr<AsyncOperation> op;
  std::string path;
  int buildIndex;
  // A future from std::async waits for its task when destroyed, so dropping a pending load blocks
  // until its read is over.
  std::future<std::pair<nlohmann::json, LoadErrors>> parsed;
  bool ready = false;
  nlohmann::json doc;
  LoadErrors errors;
};

}  // namespace

// Finishes background loads at the end of frames.
class SceneLoadSystem : public WorldSystem {
 public:
  std::vector<std::unique_ptr<PendingLoad>> loads;
  int order() const override { return 1000; }
  void EndOfFrame() override {
    for (auto it = loads.begin(); it != loads.end();) {
      PendingLoad& p = **it;
      // A load read in this frame activates in the next one at the earliest,
      // so that a loading screen gets one frame to show its full bar.
      const bool readBefore = p.ready;
      // A zero wait only polls, so the frame is not held up. The result can be taken from a future
      // just once, which the ready flag ensures.
      if (!p.ready && p.parsed.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        auto result = p.parsed.get();
        p.doc = std::move(result.first);
        p.errors = std::move(result.second);
        p.ready = true;
        // Progress stays at 0.9 until activation is allowed, however long that takes.
        p.op->progress_ = 0.9f;
      }
      if (readBefore && p.op->allowSceneActivation) {
        // Erasing the load destroys what `p` refers to, so the operation is held separately for
        // the event that follows.
        auto op = p.op;
        bool ok = p.errors.empty();
        SceneFile file;
        if (ok) ok = SceneLoader::ParseScene(p.doc, p.path, file, p.errors);
        if (!ok) {
          LogErrors(p.errors);
          op->failed_ = true;
        } else {
          CommitScene(file, p.path, p.buildIndex);
        }
        // A failed load ends with full progress and the done flag too, so that waiting on it
        // finishes; only the failed flag tells the two apart.
        op->progress_ = 1;
        op->done_ = true;
        it = loads.erase(it);
        op->completed.Invoke(*op);
        continue;
      }
      ++it;
    }
  }
};

WaitUntil AsyncOperation::Wait() const {
  // The condition holds a bare pointer to this operation, so the operation must stay alive until
  // the wait is over.
  return WaitUntil{[this] { return done_; }};
}

bool SceneManager::LoadBuildList(LoadErrors* errors) {
  LoadErrors local;
  nlohmann::json doc;
  if (!SceneLoader::ReadJsonFile("build.json", doc, local)) {
    if (errors) errors->insert(errors->end(), local.begin(), local.end());
    LogErrors(local);
    return false;
  }
  std::vector<std::string> list;
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
    local.push_back({"build.json", "", "scenes", "expected {\"scenes\": [\"scenes/X.json\", ...]}"});
  } else {
    for (auto& s : doc["scenes"]) {
      if (!s.is_string()) local.push_back({"build.json", "", "scenes", "a scene entry must be a file path"});
      else list.push_back(s.get<std::string>());
    }
  }
  // One bad entry rejects the whole file and the previous list stays in force; the loop above
  // still goes on, so every bad entry is reported.
  if (!local.empty()) {
    if (errors) errors->insert(errors->end(), local.begin(), local.end());
    LogErrors(local);
    return false;
  }
  BuildList() = std::move(list);
  return true;
}

void SceneManager::SetBuildList(std::vector<std::string> scenePaths) { BuildList() = std::move(scenePaths); }
const std::vector<std::string>& SceneManager::buildList() { return BuildList(); }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(BuildList().size()); }

void SceneManager::LoadScene(int buildIndex) {
  // Put off to the end of the frame, so the caller's objects are not unloaded while its code is
  // still running. Errors then go only to the log.
  World::Current().AtEndOfFrame([buildIndex] { LoadSceneNow(buildIndex); });
}

void SceneManager::LoadSceneFile(const std::string& path) {
  World::Current().AtEndOfFrame([path] { LoadSceneFileNow(path); });
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  std::string path = PathOf(buildIndex, nullptr);
  // The caller gets an operation that is already finished and failed, never null, so it can be
  // waited on as usual.
  if (path.empty()) {
    op->failed_ = true;
    op->done_ = true;
    op->progress_ = 1;
    return op;
  }
  auto load = std::make_unique<PendingLoad>();
  load->op = op;
  load->path = path;
  load->buildIndex = buildIndex;
  // Resolved before the worker starts; a path with a leading slash then passes through
  // ReadJsonFile unchanged.
  std::string abs = SceneLoader::AbsolutePath(path);
  // Reading and parsing the text is the slow part and touches no scene state.
  load->parsed = std::async(std::launch::async, [abs, path] {
    nlohmann::json doc;
    LoadErrors errors;
    SceneLoader::ReadJsonFile(abs, doc, errors);
    // The worker read by the resolved path, so the original one is put back to make messages match
    // those of a direct load.
    for (auto& e : errors) e.file = path;
    return std::make_pair(std::move(doc), std::move(errors));
  });
  World::Current().System<SceneLoadSystem>().loads.push_back(std::move(load));
  return op;
}

bool SceneManager::LoadSceneNow(int buildIndex, LoadErrors* errors) {
  std::string path = PathOf(buildIndex, errors);
  if (path.empty()) return false;
  return LoadSceneFileNow(path, buildIndex, errors);
}

bool SceneManager::LoadSceneFileNow(const std::string& path, int buildIndex, LoadErrors* errors) {
  // A negative index means that only the path is known. The last match wins, so a list of A, B, A
  // gives 2 for A; a path not in the list keeps the negative index and still loads.
  if (buildIndex < 0) {
    auto& list = BuildList();
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i] == path) buildIndex = static_cast<int>(i);
  }
  SceneFile file;
  LoadErrors local;
  if (!SceneLoader::LoadScene(path, file, local)) {
    LogErrors(local);
    if (errors) errors->insert(errors->end(), local.begin(), local.end());
    return false;
  }
  return CommitScene(file, path, buildIndex);
}

Scene& SceneManager::GetActiveScene() { return World::Current().activeScene(); }
int SceneManager::activeSceneBuildIndex() { return World::Current().activeScene().buildIndex; }

Event<Scene&>& SceneManager::sceneLoaded() {
  static Event<Scene&> e;
  return e;
}

}  // namespace engine
