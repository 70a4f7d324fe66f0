/*
 * Turns content names into file paths and cache keys, and registers the folder's check on
 * construction.
 */
#include "engine/anim/ContentFileCache.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentCheck.h"

namespace engine {

ContentFileCacheBase::ContentFileCacheBase(std::string folder, std::string kind, Check check)
    : folder_(std::move(folder)), kind_(std::move(kind)) {
  ContentCheck::RegisterFolder(folder_, std::move(check));
}

std::string ContentFileCacheBase::PathOf(const std::string& name) const {
  std::string rel = name;
  const std::string prefix = folder_ + "/";
  // In "clips", both "Walk" and "clips/Walk.json" become "clips/Walk.json", so either spelling
  // finds the same cache entry.
  if (rel.rfind(prefix, 0) != 0) rel = prefix + rel;
  if (rel.size() < 5 || rel.substr(rel.size() - 5) != ".json") rel += ".json";
  return rel;
}

std::string ContentFileCacheBase::KeyOf(const std::string& rel, LoadErrors* errors) const {
  if (rel.find("..") != std::string::npos) {
    if (errors) errors->push_back({rel, "", "", "a " + kind_ + " path may not leave the assets folder"});
    return {};
  }
  // The root is part of the key, so equal paths under different assets folders stay apart.
  return AssetDatabase::Get().root() + "|" + rel;
}

}  // namespace engine
