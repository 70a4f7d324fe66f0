#pragma once
// Loads every content file under the assets folder and reports each problem
// (file, object path, field, what is wrong). Nothing loaded stays in a scene.
#include <functional>
#include <string>

#include "engine/data/LoadError.h"

namespace engine {

class SceneObject;

class ContentCheck {
 public:
  // Files under a top folder other than scenes/, templates/ and data/ are
  // checked by the checker registered for that folder (animation controllers,
  // say); a JSON file under an unknown folder is an error.
  using FolderChecker = std::function<void(const std::string& relativePath, LoadErrors& errors)>;
  static void RegisterFolder(const std::string& folder, FolderChecker checker);
  // Rules about a whole loaded tree (what one object's fields cannot show),
  // run on every root of each scene and on each template that loaded.
  using TreeChecker = std::function<void(const std::string& relativePath, const SceneObject& root, LoadErrors& errors)>;
  static void RegisterTreeCheck(TreeChecker checker);

  // Checks everything; returns the errors (empty when all is well). The
  // number of files checked is written to `filesChecked` when given.
  static LoadErrors CheckAll(int* filesChecked = nullptr);
};

}  // namespace engine
