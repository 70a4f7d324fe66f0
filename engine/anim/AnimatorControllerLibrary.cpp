#include "engine/anim/AnimatorControllerLibrary.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClipLibrary.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ControllerReader.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetPath.h"
#include "engine/data/ContentCheck.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<AnimatorController>>& Cache() {
  static std::map<std::string, std::shared_ptr<AnimatorController>> c;
  return c;
}

std::shared_ptr<AnimatorController> ReadFile(const std::string& rel, LoadErrors& errors) {
  nlohmann::json j;
  if (!ControllerReader::ReadFile(rel, j, "animator controller", errors)) return nullptr;
  auto c = AnimatorController::Parse(j, rel, errors);
  if (c) c->name = fs::path(rel).stem().string();
  return c;
}

// `game check` reads every controller file.
const bool registered = [] {
  ContentCheck::RegisterFolder("controllers", [](const std::string& rel, LoadErrors& errors) { ReadFile(rel, errors); });
  return true;
}();

}  // namespace

std::string AnimatorControllerLibrary::PathOf(const std::string& name) {
  std::string rel = name;
  if (rel.rfind("controllers/", 0) != 0) rel = "controllers/" + rel;
  if (rel.size() < 5 || rel.substr(rel.size() - 5) != ".json") rel += ".json";
  return rel;
}

std::shared_ptr<AnimatorController> AnimatorControllerLibrary::Load(const std::string& name, LoadErrors* errors) {
  const std::string rel = PathOf(name);
  if (!AssetPath::Problem(rel).empty()) {
    if (errors) errors->push_back({rel, "", "", "a controller path may not leave the assets folder"});
    return nullptr;
  }
  const std::string key = AssetDatabase::Get().root() + "|" + rel;
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  LoadErrors local;
  auto c = ReadFile(rel, local);
  if (errors) errors->insert(errors->end(), local.begin(), local.end());
  if (c) cache[key] = c;
  return c;
}

AnimationClipRef AnimatorControllerLibrary::LoadClip(const std::string& name, LoadErrors* errors) {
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

void AnimatorControllerLibrary::Clear() {
  Cache().clear();
  AnimationClipLibrary::Clear();
}

}  // namespace engine
