// build.json: any bytes are read as the build list of an assets folder of
// the process's own, and each listed scene looked for as `game check` does.
#include <filesystem>

#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneManager.h"
#include "engine/platform/Application.h"
#include "fuzz/support/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Setup();
  const std::string root = fuzz::Folder() + "/assets";
  fuzz::Write("assets/build.json", data, size);
  engine::AssetDatabase::Get().SetRoot(root);
  engine::LoadErrors errors;
  if (engine::SceneManager::LoadBuildList(&errors)) {
    std::error_code ec;
    for (const auto& scene : engine::SceneManager::buildList())
      (void)std::filesystem::is_regular_file(std::filesystem::path(root) / scene, ec);
  }
  engine::AssetDatabase::Get().SetRoot(engine::Application::assetsPath());
  return 0;
}
