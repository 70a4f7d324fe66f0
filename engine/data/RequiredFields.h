#pragma once
// References content must fill (fields registered with TypeBuilder::Required).
// `game check` reports each empty one as an error with its file, object path
// and field; a running game logs each once and goes on, the component
// skipping the work it cannot do.
#include <string>

#include "engine/data/LoadError.h"

namespace engine {

class SceneObject;

class RequiredFields {
 public:
  // Appends an error for each empty required reference of the components
  // under `root` (inactive ones included). `file` names where the tree came
  // from; object paths start at `root`.
  static void Check(const SceneObject& root, const std::string& file, LoadErrors& errors);
  // The same as warnings in the log, each file, object and field once per
  // run; nothing while a content check collects them as errors instead.
  static void LogMissing(const SceneObject& root, const std::string& file);
  static void SetLogging(bool on);

  // For each component of the world's loaded scenes whose type needs another
  // in the scene (TypeBuilder::RequiresInScene) that no loaded scene holds,
  // an error naming `file`, the object and what is missing.
  static void CheckScene(const std::string& file, LoadErrors& errors);
  static void LogMissingInScene(const std::string& file);
};

}  // namespace engine
