/*
 * Walks the assets folder in sorted order and loads each JSON file by the rule for its top folder,
 * gathering the problems into one list. Scenes and templates then go through the registered tree
 * checks and the required-field check, while folders without a built-in rule are looked up in the
 * checker table. Both tables are filled by the Register calls, so those must come before CheckAll.
 * If a world exists, a second pass loads the build scenes into it, and the combined list is
 * returned without repeats.
 */
#include "engine/data/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "engine/data/RequiredFields.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/LogCapture.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
// Built on first call, so a registration made from another source file's static initialiser finds
// a ready table.
std::map<std::string, ContentCheck::FolderChecker>& Checkers() {
  static std::map<std::string, ContentCheck::FolderChecker> c;
  return c;
}
std::vector<ContentCheck::TreeChecker>& TreeCheckers() {
  static std::vector<ContentCheck::TreeChecker> c;
  return c;
}
void CheckTree(const std::string& rel, const SceneObject& root, LoadErrors& errors) {
  for (auto& check : TreeCheckers()) check(rel, root, errors);
}
}  // namespace

void ContentCheck::RegisterTreeCheck(TreeChecker checker) { TreeCheckers().push_back(std::move(checker)); }

// A second checker for the same folder replaces the first, whereas tree checks add up. The
// built-in folder names are tested before this table, so a checker registered for one of them is
// not reached.
void ContentCheck::RegisterFolder(const std::string& folder, FolderChecker checker) {
  Checkers()[folder] = std::move(checker);
}

LoadErrors ContentCheck::CheckAll(int* filesChecked) {
  LoadErrors errors;
  AssetDatabase& db = AssetDatabase::Get();
  fs::path root(db.root());
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    errors.push_back({root.string(), "", "", "the assets folder does not exist"});
    return errors;
  }
  // Empty required references become errors here, not warnings in the log.
  struct LoggingOff {
    LoggingOff() { RequiredFields::SetLogging(false); }
    ~LoggingOff() { RequiredFields::SetLogging(true); }
  } loggingOff;
  // Every referenced template loads with its referrer, so its errors name both.
  struct EagerTemplates {
    // The member initialiser runs before the constructor body, so the setting is saved before it
    // is changed and the destructor can put it back.
    bool was = AssetDatabase::Get().defersTemplateReferences();
    EagerTemplates() { AssetDatabase::Get().DeferTemplateReferences(false); }
    ~EagerTemplates() { AssetDatabase::Get().DeferTemplateReferences(was); }
  } eagerTemplates;
  int files = 0;
  std::vector<std::string> paths;
  for (auto& e : fs::recursive_directory_iterator(root, ec))
    if (e.is_regular_file() && e.path().extension() == ".json")
      paths.push_back(fs::relative(e.path(), root).generic_string());
  // Directory iteration has no defined order; sorting keeps the report the same from run to run.
  std::sort(paths.begin(), paths.end());

  std::set<std::string> scenesChecked;
  for (const std::string& rel : paths) {
    ++files;
    // A file directly under the root has no slash and gets an empty top folder, which the last
    // branch prints as "./".
    std::string top = rel.find('/') == std::string::npos ? "" : rel.substr(0, rel.find('/'));
    if (rel == "build.json") {
      LoadErrors local;
      if (SceneManager::LoadBuildList(&local)) {
        for (auto& s : SceneManager::buildList())
          if (!fs::is_regular_file(root / s, ec))
            local.push_back({"build.json", "", "scenes", "no scene file \"" + s + "\""});
      }
      errors.insert(errors.end(), local.begin(), local.end());
    } else if (top == "scenes") {
      SceneFile file;
      if (SceneLoader::LoadScene(rel, file, errors))
        for (auto& root : file.roots) {
          CheckTree(rel, *root, errors);
          RequiredFields::Check(*root, rel, errors);
        }
    } else if (top == "templates") {
      if (SceneObject* root = db.LoadTemplate(rel, &errors)) {
        CheckTree(rel, *root, errors);
        RequiredFields::Check(*root, rel, errors);
      }
    } else if (top == "data") {
      // Cuts the leading "data/" and the trailing ".json", five characters each:
      // "data/enemies/orc.json" has 21, so 11 are kept from position 5, giving "enemies/orc".
      db.LoadAsset(rel.substr(5, rel.size() - 10), &errors);
    } else if (auto it = Checkers().find(top); it != Checkers().end()) {
      it->second(rel, errors);
    } else {
      errors.push_back({rel, "", "", "no loader for content files in \"" + (top.empty() ? std::string(".") : top) + "/\""});
    }
  }
  // What a scene needs is known only once it has run its creation steps (a
  // level spawned on creation brings the runner): each build scene is loaded
  // into the check's world, its own log lines kept quiet.
  if (World::HasCurrent() && SceneManager::LoadBuildList(nullptr)) {
    // The loop works on its own copy, so index and name stay matched while scenes are being
    // loaded.
    const std::vector<std::string> scenes = SceneManager::buildList();
    for (int i = 0; i < static_cast<int>(scenes.size()); ++i) {
      LogCapture quiet(true);
      // Load errors collected here are dropped; this pass adds only what CheckScene finds.
      LoadErrors reportedAbove;
      if (SceneManager::LoadSceneNow(i, &reportedAbove)) RequiredFields::CheckScene(scenes[i], errors);
    }
    World::Current().UnloadScenes();
  }
  if (filesChecked) *filesChecked = files;
  // Errors of a file loaded through a reference appear once per referrer; keep one of each.
  LoadErrors unique;
  // The key is the whole printed text, so the same message on two objects is kept twice. The first
  // of each stays, in its original order.
  std::set<std::string> seen;
  for (auto& e : errors)
    if (seen.insert(e.ToString()).second) unique.push_back(e);
  return unique;
}

}  // namespace engine
