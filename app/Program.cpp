#include "app/Program.h"

#include <cmath>
#include <cstdio>
#include <iostream>

#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentCheck.h"
#include "engine/math/NumberText.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace {

int RunCheck() {
  engine::World world;
  int files = 0;
  engine::LoadErrors errors = engine::ContentCheck::CheckAll(&files);
  for (auto& e : errors) std::cout << e.ToString() << "\n";
  if (!errors.empty()) {
    std::cout << errors.size() << " error" << (errors.size() == 1 ? "" : "s") << " in content files\n";
    return 2;
  }
  std::cout << "checked " << files << " content files: no errors\n";
  return 0;
}

int RunHeadless(const Options& o, engine::World& world) {
  const float frameTime = 1.0f / 60.0f;
  long long frames = o.frames >= 0 ? o.frames : 600;
  engine::Application::SetPlaying(true);
  long long ran = 0;
  for (; ran < frames && !engine::Application::quitRequested(); ++ran) world.Step(frameTime);
  engine::Application::SetPlaying(false);
  std::cout << "frames " << ran << ", simulated seconds " << engine::FormatFloat(static_cast<float>(world.time().time))
            << ", objects " << world.objectCount() << "\n";
  return 0;
}

}  // namespace

int RunProgram(const Options& o) {
  engine::MainThread::Mark();
  if (!o.assetsDir.empty()) engine::Application::SetAssetsPath(o.assetsDir);
  engine::AssetDatabase::Get().SetRoot(engine::Application::assetsPath());
  if (o.check) return RunCheck();

  if (!o.dataDir.empty()) engine::Application::SetPersistentDataPath(o.dataDir);
  engine::PreferenceStore::UseFile(engine::Application::persistentDataPath() + "/preferences.json");

  engine::World world;
  engine::LoadErrors errors;
  bool loaded = o.scene.empty() ? engine::SceneManager::LoadSceneNow(0, &errors)
                                : engine::SceneManager::LoadSceneFileNow(o.scene, -1, &errors);
  if (!loaded) {
    std::cerr << "game: the first scene could not be loaded (" << errors.size() << " errors above)\n";
    return 2;
  }
  int code = RunHeadless(o, world);
  engine::PreferenceStore::Current().Save();
  return code;
}
