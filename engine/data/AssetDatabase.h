#pragma once
// Loads and keeps the content of the assets folder: data assets by name and
// templates by file, one instance each per run.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/data/LoadError.h"

namespace engine {

class DataAsset;
class SceneObject;

class AssetDatabase {
 public:
  static AssetDatabase& Get();

  // The assets folder (default: Application::assetsPath()).
  const std::string& root();
  void SetRoot(std::string folder);

  // A data asset by name: "InteractionManagerSettings" or a path under data/
  // such as "levels/Level1". None (with errors) when missing or malformed.
  DataAsset* LoadAsset(const std::string& name, LoadErrors* errors = nullptr);
  template <class T> T* Load(const std::string& name, LoadErrors* errors = nullptr) {
    return dynamic_cast<T*>(LoadAsset(name, errors));
  }
  // Every data asset under a folder of data/ (sorted by name), of any type.
  std::vector<DataAsset*> LoadAll(const std::string& folder, LoadErrors* errors = nullptr);

  // A template file (relative to the assets folder); its root stays staged.
  SceneObject* LoadTemplate(const std::string& path, LoadErrors* errors = nullptr);

  // While on, a TemplateRef read from content keeps its template's path and
  // loads the file on first use (the running program: a run plays one level
  // of the list). Off by default, and off while `game check` runs, so that
  // every referenced template is loaded and checked with its referrer.
  void DeferTemplateReferences(bool on) { deferTemplates_ = on; }
  bool defersTemplateReferences() const { return deferTemplates_; }

  // The file under data/ that `name` means, relative to the assets folder; "" if none.
  std::string FindAssetFile(const std::string& name);
  // Forgets everything loaded (tests; a new run).
  void Clear();

 private:
  std::string root_;
  std::map<std::string, std::unique_ptr<DataAsset>> assets_;
  std::map<std::string, std::unique_ptr<SceneObject>> templates_;
  std::map<std::string, std::string> stemIndex_;
  std::set<std::string> loadingTemplates_;
  bool indexed_ = false;
  bool deferTemplates_ = false;
};

}  // namespace engine
