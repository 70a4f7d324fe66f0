/*
 * Gives the process one temporary folder and sets up the engine state the fuzz targets run
 * against. The first Setup makes the folder, points persistent data at its data subfolder and
 * creates a world that lasts the run; later calls return at once. Write and ClearFolder build on
 * the path Setup stored, so it must run first.
 */
#include "fuzz/support/FuzzFiles.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/data/AssetDatabase.h"
#include "engine/input/Input.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/World.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

std::string& FolderPath() {
  static std::string path;
  return path;
}

void RemoveFolder() {
  std::error_code ec;
  if (!FolderPath().empty()) fs::remove_all(FolderPath(), ec);
}

}  // namespace

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  // A folder in memory where there is one: the save targets flush every
  // file they store, which on a disk costs more than the rest of the input.
  std::error_code ec;
  const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string pattern = (base / "game-fuzz-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so pattern holds the real folder name afterwards.
  if (!mkdtemp(pattern.data())) std::abort();
  FolderPath() = pattern;
  // Registered after FolderPath() has built its static string, so at exit the handler runs before
  // that string is destroyed.
  std::atexit(RemoveFolder);
  engine::Log::SetEcho(false);
  engine::Input::Reset();
  engine::Input::UseScripted();
  engine::PreferenceStore::UseMemory();
  engine::Application::SetPersistentDataPath(FolderPath() + "/data");
  fs::create_directories(FolderPath() + "/data");
  engine::AssetDatabase::Get().SetRoot(engine::Application::assetsPath());
  engine::ProjectSettings::LoadAndNameLayers();
  // Loaders stage objects in the current world; one serves the whole run.
  static std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
}

const std::string& Folder() { return FolderPath(); }

std::string Write(const std::string& name, const std::uint8_t* data, std::size_t size) {
  const fs::path p = fs::path(FolderPath()) / name;
  fs::create_directories(p.parent_path());
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is returned.
  std::ofstream(p, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                              static_cast<std::streamsize>(size));
  return p.string();
}

void ClearFolder() {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(FolderPath(), ec))
    if (e.path().filename() != "data") fs::remove_all(e.path(), ec);
  for (const auto& e : fs::directory_iterator(FolderPath() + "/data", ec)) fs::remove_all(e.path(), ec);
}

std::string Text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
