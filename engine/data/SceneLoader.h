#pragma once
// Reads scene, template and data-asset files into staged objects. Nothing
// reaches the world until a whole file has loaded without errors.
//
// A scene file:    {"name": "Game", "objects": [object, ...]}
// A template file: one object.
// An object:       {"name", "active", "tag", "layer", "position", "rotation"
//                   (Euler degrees), "scale", "components": [{"type": T, "enabled",
//                   fields...}], "children": [object, ...]}; or an instance of a
//                   template: {"template": "templates/X.json", "name", pose...,
//                   "overrides": {"Type" or "Child/Path:Type": {fields}}}.
// A data asset:    {"type": T, fields...}.
// A reference:     {"object": "Root/Child", "component": "Type"},
//                  {"template": "templates/X.json"}, {"asset": "Name"} or null.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/data/LoadError.h"

namespace engine {

class SceneObject;
class DataAsset;
class LoadContext;

struct SceneFile {
  std::string name;
  std::vector<std::unique_ptr<SceneObject>> roots;
  // Work of the file's extra sections, run when the scene is committed.
  std::vector<std::function<void()>> onCommit;
};

class SceneLoader {
 public:
  // Reads and parses a JSON file; a parse error names the line and column.
  static bool ReadJsonFile(const std::string& relativePath, nlohmann::json& out, LoadErrors& errors);
  // Parses the text of `file`: anything the JSON library refuses, and
  // nesting beyond JsonReader::kMaxDepth, is "malformed JSON at line L,
  // column C: what".
  static bool ReadJsonText(const std::string& text, const std::string& file, nlohmann::json& out, LoadErrors& errors);
  static std::string AbsolutePath(const std::string& relativePath);

  static bool LoadScene(const std::string& relativePath, SceneFile& out, LoadErrors& errors);
  static bool ParseScene(const nlohmann::json& doc, const std::string& relativePath, SceneFile& out, LoadErrors& errors);
  static std::unique_ptr<SceneObject> LoadTemplate(const std::string& relativePath, LoadErrors& errors);
  // The asset is created and filled; `publish` runs before references resolve
  // so that assets referring to each other find one another.
  static std::unique_ptr<DataAsset> LoadDataAsset(const std::string& relativePath, LoadErrors& errors,
                                                  const std::function<void(DataAsset*)>& publish);

  // Reads one object (and its children) into a staged tree.
  static std::unique_ptr<SceneObject> ParseObject(const nlohmann::json& j, LoadContext& ctx, const std::string& parentPath);
  // Reads the fields of an already made object (component or asset) from a JSON object.
  static void ReadFields(const nlohmann::json& j, void* owner, const class TypeInfo& type, LoadContext& ctx,
                         const std::vector<std::string>& skipKeys);

  // Scene-file sections other than "name" and "objects" (render settings, say)
  // are read by the handler registered for them, which reports errors to the
  // context and returns the work to do once the scene is committed.
  using SectionHandler = std::function<std::function<void()>(const nlohmann::json& section, LoadContext& ctx)>;
  static void RegisterSection(const std::string& key, SectionHandler handler);
};

}  // namespace engine
