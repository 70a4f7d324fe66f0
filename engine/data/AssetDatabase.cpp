/*
 * Finds, loads and caches data assets and templates, and owns them; callers get plain pointers.
 * LoadAsset turns a name into a file through FindAssetFile and caches the result under the file's
 * path inside data/, while LoadTemplate caches by the path given. Failures are not cached, so a
 * later request tries again. Both caches and the name index belong to the current root and are
 * emptied together.
 */
#include "engine/data/AssetDatabase.h"

#include <algorithm>
#include <filesystem>

#include "engine/data/AssetPath.h"
#include "engine/data/DataAsset.h"
#include "engine/data/RequiredFields.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneObject.h"

namespace fs = std::filesystem;

namespace engine {

AssetDatabase& AssetDatabase::Get() {
  static AssetDatabase db;
  return db;
}

const std::string& AssetDatabase::root() {
  if (root_.empty()) root_ = Application::assetsPath();
  return root_;
}

void AssetDatabase::SetRoot(std::string folder) {
  // Clearing comes first because cached content came from the old folder. Pointers that LoadAsset
  // handed out earlier do not survive it. An empty folder makes root() ask Application again.
  Clear();
  root_ = std::move(folder);
}

void AssetDatabase::Clear() {
  assets_.clear();
  templates_.clear();
  stemIndex_.clear();
  indexed_ = false;
}

std::string AssetDatabase::FindAssetFile(const std::string& name) {
  // An empty result means not found, and a name that AssetPath objects to counts as such.
  if (!AssetPath::Problem(name).empty()) return "";
  fs::path dataDir = fs::path(root()) / "data";
  std::string rel = "data/" + name + ".json";
  std::error_code ec;
  if (fs::is_regular_file(fs::path(root()) / rel, ec)) return rel;
  // The index is built at the first name that is not a direct path, and kept until Clear, so a
  // file added later is not found by its bare name. With a/Key.json and b/Key.json, "Key" has a
  // count of 2 and finds nothing, while "a/Key" still works.
  if (!indexed_) {
    indexed_ = true;
    std::map<std::string, int> counts;
    std::map<std::string, std::string> found;
    if (fs::is_directory(dataDir, ec)) {
      // Entries are dataDir/..., so their path under the assets folder is a slice of the text.
      const std::size_t under = dataDir.native().size() + 1;
      for (auto& e : fs::recursive_directory_iterator(dataDir, ec)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        std::string stem = e.path().stem().string();
        counts[stem]++;
        found[stem] = "data/" + e.path().generic_string().substr(under);
      }
    }
    // A bare name stands for a file deeper in data/ only when no other file shares it.
    for (auto& [stem, n] : counts)
      if (n == 1) stemIndex_[stem] = found[stem];
  }
  auto it = stemIndex_.find(name);
  return it == stemIndex_.end() ? "" : it->second;
}

DataAsset* AssetDatabase::LoadAsset(const std::string& name, LoadErrors* errors) {
  auto it = assets_.find(name);
  if (it != assets_.end()) return it->second.get();
  std::string file = FindAssetFile(name);
  if (file.empty()) {
    if (errors) errors->push_back({"data/" + name + ".json", "", "", "no data asset named \"" + name + "\""});
    return nullptr;
  }
  // Known under its file too, so that two names of one file share one instance.
  std::string key = file.substr(5, file.size() - 5 - 5);
  // The key is the file without "data/" and ".json", five characters each: "Sword" found at
  // "data/items/Sword.json" has the key "items/Sword".
  if (key != name) {
    if (auto k = assets_.find(key); k != assets_.end()) {
      DataAsset* shared = k->second.get();
      return shared;
    }
  }
  LoadErrors local;
  DataAsset* published = nullptr;
  auto asset = SceneLoader::LoadDataAsset(file, local, [&](DataAsset* a) {
    a->name_ = key;
    published = a;
    // Published before its references resolve so that assets may refer to each other.
    assets_[key].reset(a);
  });
  if (!asset) {
    // Takes the early entry out again without deleting the object through the map. `published` is
    // still null if loading failed before the callback ran.
    if (published) {
      assets_[key].release();
      assets_.erase(key);
    }
    if (errors) errors->insert(errors->end(), local.begin(), local.end());
    return nullptr;
  }
  // The map and `asset` both hold the same object here. Without the release, the assignment would
  // delete the very object it is storing.
  assets_[key].release();
  assets_[key] = std::move(asset);
  return assets_[key].get();
}

std::vector<DataAsset*> AssetDatabase::LoadAll(const std::string& folder, LoadErrors* errors) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::path dir = fs::path(root()) / "data" / folder;
  if (fs::is_directory(dir, ec))
    for (auto& e : fs::recursive_directory_iterator(dir, ec))
      if (e.is_regular_file() && e.path().extension() == ".json") {
        std::string rel = fs::relative(e.path(), fs::path(root()) / "data").generic_string();
        names.push_back(rel.substr(0, rel.size() - 5));
      }
  // Directory order is unspecified, so sorting makes the load order and the result repeatable.
  // Assets that fail are left out of the list.
  std::sort(names.begin(), names.end());
  std::vector<DataAsset*> out;
  for (auto& n : names)
    if (DataAsset* a = LoadAsset(n, errors)) out.push_back(a);
  return out;
}

SceneObject* AssetDatabase::LoadTemplate(const std::string& path, LoadErrors* errors) {
  auto it = templates_.find(path);
  if (it != templates_.end()) return it->second.get();
  if (std::string why = AssetPath::Problem(path); !why.empty()) {
    if (errors) errors->push_back({path, "", "", "a template path stays inside the assets folder: " + why});
    return nullptr;
  }
  // Templates are cached only once complete, so one that contains itself, directly or through
  // another, would otherwise load without end.
  if (loadingTemplates_.count(path)) {
    if (errors) errors->push_back({path, "", "", "the template refers to itself while it loads"});
    return nullptr;
  }
  loadingTemplates_.insert(path);
  LoadErrors local;
  auto root = SceneLoader::LoadTemplate(path, local);
  // Erased on failure as well, or the next request would be mistaken for a self-reference.
  loadingTemplates_.erase(path);
  if (!root) {
    if (errors) errors->insert(errors->end(), local.begin(), local.end());
    return nullptr;
  }
  SceneObject* raw = root.get();
  templates_[path] = std::move(root);
  // Templates load once per run, so each one's empty references are told once.
  RequiredFields::LogMissing(*raw, path);
  return raw;
}

}  // namespace engine
