/*
 * Loads controller files through one file cache and hands out whole controllers or single clips by
 * name. Load, LoadClip and PathOf all go to that same cache, whose reader function parses a file
 * and names the result after it.
 */
#include "engine/anim/AnimatorControllerLibrary.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClipLibrary.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ContentFileCache.h"
#include "engine/anim/ControllerReader.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

std::shared_ptr<AnimatorController> ReadFile(const std::string& rel, LoadErrors& errors) {
  nlohmann::json j;
  if (!ControllerReader::ReadFile(rel, j, "animator controller", errors)) return nullptr;
  auto c = AnimatorController::Parse(j, rel, errors);
  // Parse does not set the name, so it is taken from the file: controllers/Weapon.json gives
  // Weapon.
  if (c) c->name = fs::path(rel).stem().string();
  return c;
}

ContentFileCache<AnimatorController>& Files() {
  static ContentFileCache<AnimatorController> files("controllers", "controller", &ReadFile);
  return files;
}

// Made before the first frame so that `game check` reads every controller file.
const bool registered = (Files(), true);

}  // namespace

std::string AnimatorControllerLibrary::PathOf(const std::string& name) { return Files().PathOf(name); }

std::shared_ptr<AnimatorController> AnimatorControllerLibrary::Load(const std::string& name, LoadErrors* errors) {
  return Files().Load(name, errors);
}

AnimationClipRef AnimatorControllerLibrary::LoadClip(const std::string& name, LoadErrors* errors) {
  // Splits at the first #, so Weapon#Shoot means clip Shoot of controller Weapon.
  const auto hash = name.find('#');
  if (hash == std::string::npos) {
    if (errors) errors->push_back({"", "", "", "a clip is named \"Controller#Clip\", not \"" + name + "\""});
    return nullptr;
  }
  auto c = Load(name.substr(0, hash), errors);
  if (!c) return nullptr;
  const int i = c->ClipIndex(name.substr(hash + 1));
  if (i < 0) {
    if (errors) errors->push_back({PathOf(name.substr(0, hash)), "", "clips", "no clip \"" + name.substr(hash + 1) + "\""});
    return nullptr;
  }
  return c->clips[static_cast<std::size_t>(i)];
}

// Clip files are cached separately, and parsed controllers hold copies of their content, so both
// caches are emptied together.
void AnimatorControllerLibrary::Clear() {
  Files().Clear();
  AnimationClipLibrary::Clear();
}

}  // namespace engine
