#include "app/ProgramSetup.h"

#include "engine/data/AssetDatabase.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/platform/Application.h"
#include "engine/platform/MainThread.h"

void PrepareProgram(const std::string& assetsDir) {
  engine::MainThread::Mark();
  if (!assetsDir.empty()) engine::Application::SetAssetsPath(assetsDir);
  engine::AssetDatabase::Get().SetRoot(engine::Application::assetsPath());
  // A run plays one level and one environment of the lists it loads: their
  // templates are read when spawned. `game check` still loads them all.
  engine::AssetDatabase::Get().DeferTemplateReferences(true);
  // Content names layers, so their names must be known before anything loads.
  engine::ProjectSettings::LoadAndNameLayers();
}
