/*
 * Turns JSON files into staged object trees, scene files and data assets, collecting errors as it
 * goes instead of stopping at the first bad field. ParseObject builds a tree depth first, calling
 * itself for children and ReadFields for component fields, while a shared LoadContext carries the
 * object path and field name that errors are filed under. References are resolved only after the
 * whole document has been read, so one can name an object that appears later. If the context holds
 * any error at the end, the caller gets no objects at all.
 */
#include "engine/data/SceneLoader.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Codec.h"
#include "engine/data/DataAsset.h"
#include "engine/data/LoadContext.h"
#include "engine/data/PlainJson.h"
#include "engine/data/Spawner.h"
#include "engine/platform/JsonReader.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

std::map<std::string, SceneLoader::SectionHandler>& Sections() {
  // Created on first use, so a handler can be registered during static initialisation, whatever
  // order the source files initialise in.
  static std::map<std::string, SceneLoader::SectionHandler> s;
  return s;
}

// "enabled" of a component in a file or an override: behaviours only.
void ReadEnabled(const json& cj, Component& c, const std::string& typeName, LoadContext& ctx) {
  if (!cj.contains("enabled")) return;
  ctx.field = typeName + ".enabled";
  bool e = true;
  if (ReadBool(cj["enabled"], e, ctx)) {
    // A component that is not a Behaviour accepts "enabled": true without effect, since it already
    // acts that way; only false is an error.
    if (auto* b = dynamic_cast<Behaviour*>(&c)) b->SetEnabled(e);
    else if (!e) ctx.Error("\"" + typeName + "\" has no enabled flag");
  }
  ctx.field.clear();
}

void ReadComponent(const json& cj, SceneObject& obj, LoadContext& ctx) {
  if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
    ctx.field = "components";
    ctx.Error("a component needs \"type\" (a type name)");
    ctx.field.clear();
    return;
  }
  std::string typeName = cj["type"].get<std::string>();
  const TypeInfo* type = TypeRegistry::Get().Find(typeName);
  if (!type || !type->isComponent) {
    ctx.field = typeName;
    ctx.Error(type ? "\"" + typeName + "\" is not a component type" : "unknown component type \"" + typeName + "\"");
    ctx.field.clear();
    return;
  }
  if (!type->factory) {
    ctx.field = typeName;
    ctx.Error("\"" + typeName + "\" is abstract and cannot be added");
    ctx.field.clear();
    return;
  }
  // An object gets its transform when it is created, so a second one must not come in through the
  // component list.
  if (type->IsA(TypeOf<Transform>())) {
    ctx.field = typeName;
    ctx.Error("a transform is not listed among components; use \"position\", \"rotation\", \"scale\" or \"rectTransform\"");
    ctx.field.clear();
    return;
  }
  Component* c = obj.AddComponent(*type);
  if (!c) return;
  ReadEnabled(cj, *c, typeName, ctx);
  // "type" and "enabled" have been dealt with above; without the skip list they would be looked up
  // as fields of the component.
  SceneLoader::ReadFields(cj, static_cast<Object*>(c), *type, ctx, {"type", "enabled"});
}

// The component an override key means: "Type" on the instance root, or
// "Child/Path:Type" on a child.
Component* OverrideTarget(SceneObject& root, const std::string& key, std::string& typeName) {
  SceneObject* at = &root;
  // The last colon splits the key: "Arm/Hand:Light" finds the child "Arm/Hand" and then the type
  // "Light". Without a colon the whole key is a type on the root.
  std::size_t colon = key.rfind(':');
  typeName = key;
  if (colon != std::string::npos) {
    Transform* t = root.transform().Find(key.substr(0, colon));
    if (!t) return nullptr;
    at = &t->sceneObject();
    typeName = key.substr(colon + 1);
  }
  const TypeInfo* type = TypeRegistry::Get().Find(typeName);
  if (!type) return nullptr;
  // The first component of the type, or of one derived from it, is taken. Where an object holds
  // several, the later ones cannot be reached by an override.
  for (auto& c : at->components())
    if (c->GetType().IsA(*type)) return c.get();
  return nullptr;
}

}  // namespace

std::string SceneLoader::AbsolutePath(const std::string& relativePath) {
  // A path with a leading slash passes through unchanged, so resolving twice does no harm. With
  // the root "/game", "scenes/A.json" becomes "/game/scenes/A.json"; with an empty root it stays
  // relative.
  if (!relativePath.empty() && relativePath[0] == '/') return relativePath;
  const std::string& root = AssetDatabase::Get().root();
  if (root.empty()) return relativePath;
  return root.back() == '/' ? root + relativePath : root + "/" + relativePath;
}

bool SceneLoader::ReadJsonFile(const std::string& relativePath, json& out, LoadErrors& errors) {
  std::string abs = AbsolutePath(relativePath);
  // A regular file is read whole at its size, rather than through a growing
  // stream buffer; anything else goes through the stream as before.
  std::error_code ec;
  const auto size = std::filesystem::is_regular_file(abs, ec) ? std::filesystem::file_size(abs, ec) : 0;
  std::ifstream in(abs, std::ios::binary);
  if (!in) {
    errors.push_back({relativePath, "", "", "cannot open the file (" + abs + ")"});
    return false;
  }
  std::string text;
  // A size of zero also stands for anything that is not a regular file, so those take the stream
  // branch, as does a file whose size could not be read.
  if (!ec && size > 0) {
    text.resize(static_cast<std::size_t>(size));
    in.read(text.data(), static_cast<std::streamsize>(size));
    // Cuts the text to what was really read; if the file shrank after its size was taken, the rest
    // would be zero bytes that the parser would see.
    text.resize(static_cast<std::size_t>(in.gcount()));
  } else {
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
  }
  return ReadJsonText(text, relativePath, out, errors);
}

bool SceneLoader::ReadJsonText(const std::string& text, const std::string& file, json& out, LoadErrors& errors) {
  // A false result here is not yet an error: the text is parsed again by JsonReader, which decides
  // and supplies the position for the message.
  if (PlainJson::TryParse(text, out)) return true;
  // Drops whatever the first attempt may have left in `out` before the second one starts.
  out = json();
  const std::string problem = JsonReader::Parse(text, out);
  if (problem.empty()) return true;
  errors.push_back({file, "", "", "malformed JSON at " + problem});
  return false;
}

void SceneLoader::RegisterSection(const std::string& key, SectionHandler handler) { Sections()[key] = std::move(handler); }

// Each key is handled on its own, so one unknown or badly typed field does not keep the others
// from being read and checked.
void SceneLoader::ReadFields(const json& j, void* owner, const TypeInfo& type, LoadContext& ctx,
                             const std::vector<std::string>& skipKeys) {
  if (!j.is_object()) {
    ctx.Error("expected an object of " + type.name + " fields, found " + JsonKindName(j));
    return;
  }
  for (auto& [key, value] : j.items()) {
    bool skip = false;
    for (auto& s : skipKeys) skip = skip || s == key;
    if (skip) continue;
    // Set before the look-up so that an unknown field is reported as "Type.key" too. Assigning in
    // place lets the string reuse its storage from key to key.
    ctx.field.assign(type.name).append(".").append(key);
    const FieldInfo* f = type.FindField(key);
    if (!f) ctx.Error("unknown field");
    else f->Read(value, owner, ctx);
  }
  ctx.field.clear();
}

namespace {

// The keys of an object in a file, found in one pass over it rather than by a
// look-up per key.
struct ObjectKeys {
  // These point into the parsed document, which must outlive this struct. A null pointer means
  // that the key is absent; a key whose value is JSON null still gives a pointer, and its reader
  // judges the value.
  const json* name = nullptr;
  const json* active = nullptr;
  const json* tag = nullptr;
  const json* layer = nullptr;
  const json* position = nullptr;
  const json* rotation = nullptr;
  const json* scale = nullptr;
  const json* components = nullptr;
  const json* children = nullptr;
  const json* templatePath = nullptr;
  const json* overrides = nullptr;
  const json* rectTransform = nullptr;
  // Kept for later because the errors need the object's path, which ParseObject can only build
  // once it has the name.
  std::vector<const std::string*> unknown;

  explicit ObjectKeys(const json& j) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const json* value = &it.value();
      if (const json** slot = Slot(key)) *slot = value;
      else unknown.push_back(&key);
    }
  }

 private:
  const json** Slot(const std::string& key) {
    // The first letter narrows the choice to at most two string comparisons. An empty key has no
    // first letter and is sent to the default case, so it counts as unknown.
    switch (key.empty() ? '\0' : key[0]) {
      case 'n': return key == "name" ? &name : nullptr;
      case 'a': return key == "active" ? &active : nullptr;
      case 't': return key == "tag" ? &tag : key == "template" ? &templatePath : nullptr;
      case 'l': return key == "layer" ? &layer : nullptr;
      case 'p': return key == "position" ? &position : nullptr;
      case 'r': return key == "rotation" ? &rotation : key == "rectTransform" ? &rectTransform : nullptr;
      case 's': return key == "scale" ? &scale : nullptr;
      case 'c': return key == "components" ? &components : key == "children" ? &children : nullptr;
      case 'o': return key == "overrides" ? &overrides : nullptr;
      default: return nullptr;
    }
  }
};

void ReadTransform(const ObjectKeys& keys, SceneObject& obj, LoadContext& ctx) {
  Transform& t = obj.transform();
  float f[3];
  // The field name is shared state in the context, so the caller's value is put back at the end.
  std::string saved = ctx.field;
  if (keys.position) {
    ctx.field = "position";
    // The pose changes only if all three numbers were read. Otherwise the object keeps what it
    // had, which for a template instance is the template's pose.
    if (ReadFloats(*keys.position, f, 3, ctx)) t.SetLocalPosition(Vector3(f[0], f[1], f[2]));
  }
  if (keys.rotation) {
    ctx.field = "rotation";
    if (ReadFloats(*keys.rotation, f, 3, ctx)) t.SetLocalRotation(Quaternion::Euler(f[0], f[1], f[2]));
  }
  if (keys.scale) {
    ctx.field = "scale";
    if (ReadFloats(*keys.scale, f, 3, ctx)) t.SetLocalScale(Vector3(f[0], f[1], f[2]));
  }
  ctx.field = saved;
}

}  // namespace

std::unique_ptr<SceneObject> SceneLoader::ParseObject(const json& j, LoadContext& ctx, const std::string& parentPath) {
  // The context's path is shared by the whole recursion, so every return from here on must restore
  // it, or later siblings would report errors under the wrong object.
  std::string savedPath = ctx.objectPath;
  if (!j.is_object()) {
    ctx.objectPath = parentPath;
    ctx.Error("expected an object, found " + JsonKindName(j));
    ctx.objectPath = savedPath;
    return nullptr;
  }
  const ObjectKeys keys(j);
  std::string name = "New Object";
  if (keys.name && keys.name->is_string()) name = keys.name->get<std::string>();
  // With the parent "Root" and the name "Child" this gives "Root/Child"; a root object has an
  // empty parent path and gives just its name.
  ctx.objectPath = parentPath.empty() ? name : parentPath + "/" + name;
  // Reported only now, after the path is set, so the error is filed under the placeholder name
  // instead of under the previous object.
  if (keys.name && !keys.name->is_string()) {
    ctx.field = "name";
    ctx.Error("expected a string, found " + JsonKindName(*keys.name));
    ctx.field.clear();
  }
  for (const std::string* key : keys.unknown) {
    ctx.field = *key;
    ctx.Error("unknown object key");
    ctx.field.clear();
  }

  std::unique_ptr<SceneObject> obj;
  if (keys.templatePath) {
    std::string path;
    ctx.field = "template";
    if (ReadString(*keys.templatePath, path, ctx)) {
      // The template's own errors are gathered apart and copied over on failure, followed by one
      // that names this instance as the place that asked for it.
      LoadErrors inner;
      SceneObject* original = ctx.assets()->LoadTemplate(path, &inner);
      if (!original) {
        for (auto& e : inner) ctx.errors.push_back(e);
        ctx.Error("template \"" + path + "\" could not be loaded");
      } else {
        CopyContext copy;
        // The instance is a clone, so the overrides, components and children applied below do not
        // alter the original that other instances are copied from.
        obj = Spawner::Clone(*original, copy);
        // Only an instance without a "name" key takes the template's name. One that is explicitly
        // called "New Object" keeps it.
        obj->SetName(name == "New Object" && !keys.name ? original->name() : name);
        // The path was built from the placeholder, so it is rebuilt to match the name just taken;
        // errors and children below depend on it.
        if (!keys.name) ctx.objectPath = parentPath.empty() ? obj->name() : parentPath + "/" + obj->name();
      }
    }
    ctx.field.clear();
    if (!obj) {
      ctx.objectPath = savedPath;
      return nullptr;
    }
  } else {
    // The transform type is chosen at creation, which is why "rectTransform" is looked at before
    // the object exists. Left null, the type is the default; if the rectangle type is not
    // registered, the object is still made so that the rest of it gets checked.
    const TypeInfo* transformType = nullptr;
    if (keys.rectTransform) transformType = TypeRegistry::Get().Find("RectTransform");
    if (keys.rectTransform && !transformType) {
      ctx.field = "rectTransform";
      ctx.Error("rectangle transforms are not available in this build");
      ctx.field.clear();
    }
    obj = World::CreateStagedObject(name, transformType);
  }
  if (keys.overrides && !keys.templatePath) {
    ctx.field = "overrides";
    ctx.Error("\"overrides\" applies to template instances only");
    ctx.field.clear();
  }

  if (keys.active) {
    ctx.field = "active";
    bool a = true;
    if (ReadBool(*keys.active, a, ctx)) obj->activeSelf_ = a;
  }
  if (keys.tag) {
    ctx.field = "tag";
    std::string t;
    if (ReadString(*keys.tag, t, ctx)) obj->SetTag(t);
  }
  if (keys.layer) {
    ctx.field = "layer";
    const json& l = *keys.layer;
    if (l.is_string()) {
      int layer = LayerMask::NameToLayer(l.get<std::string>());
      if (layer < 0) ctx.Error("unknown layer \"" + l.get<std::string>() + "\"");
      else obj->layer_ = layer;
    } else {
      long long v;
      if (ReadInt(l, v, ctx)) {
        // The range is tested on the wide integer before narrowing, so a huge number cannot wrap
        // into a valid layer. 31 is accepted and 32 is refused.
        if (v < 0 || v > 31) ctx.Error("a layer is 0 to 31, found " + std::to_string(v));
        else obj->layer_ = static_cast<int>(v);
      }
    }
  }
  ctx.field.clear();
  ReadTransform(keys, *obj, ctx);
  // An instance keeps the transform type of its template, so the type is checked on the object
  // itself before its fields are read.
  if (keys.rectTransform && obj->transform().GetType().name == "RectTransform")
    ReadFields(*keys.rectTransform, static_cast<Object*>(&obj->transform()), obj->transform().GetType(), ctx, {});

  // Overrides come before the components and children listed in this file, so a key can only match
  // what the template brought.
  if (keys.overrides && keys.templatePath) {
    const json& ov = *keys.overrides;
    if (!ov.is_object()) {
      ctx.field = "overrides";
      ctx.Error("expected an object {\"Type\": {fields}}, found " + JsonKindName(ov));
      ctx.field.clear();
    } else {
      for (auto& [key, fields] : ov.items()) {
        std::string typeName;
        Component* target = OverrideTarget(*obj, key, typeName);
        if (!target) {
          ctx.field = "overrides." + key;
          ctx.Error("the instance has no component \"" + key + "\"");
          ctx.field.clear();
          continue;
        }
        // A value that is not an object is left to ReadFields, which reports it.
        if (fields.is_object()) ReadEnabled(fields, *target, typeName, ctx);
        ReadFields(fields, static_cast<Object*>(target), target->GetType(), ctx, {"enabled"});
      }
    }
  }

  if (keys.components) {
    const json& comps = *keys.components;
    if (!comps.is_array()) {
      ctx.field = "components";
      ctx.Error("expected a list, found " + JsonKindName(comps));
      ctx.field.clear();
    } else {
      // Counts the components already there, since an instance starts with those of its template.
      obj->ReserveComponents(obj->components().size() + comps.size());
      for (auto& cj : comps) ReadComponent(cj, *obj, ctx);
    }
  }
  if (keys.children) {
    const json& ch = *keys.children;
    if (!ch.is_array()) {
      ctx.field = "children";
      ctx.Error("expected a list, found " + JsonKindName(ch));
      ctx.field.clear();
    } else {
      // A copy is needed: parentPath is a reference, and ParseObject rewrites ctx.objectPath, so
      // passing that member directly would change the parent path in the middle of the call.
      std::string here = ctx.objectPath;
      for (auto& cj : ch) {
        auto child = ParseObject(cj, ctx, here);
        // A child that failed is left out and its siblings are still read, so that one load
        // reports all their errors; the error in the context rejects the file at the end.
        if (child) World::AddStagedChild(*obj, std::move(child));
      }
    }
  }
  ctx.objectPath = savedPath;
  return obj;
}

bool SceneLoader::ParseScene(const json& doc, const std::string& relativePath, SceneFile& out, LoadErrors& errors) {
  LoadContext ctx(relativePath, &AssetDatabase::Get());
  if (!doc.is_object()) {
    ctx.Error("a scene file is an object {\"name\", \"objects\"}, found " + JsonKindName(doc));
    errors.insert(errors.end(), ctx.errors.begin(), ctx.errors.end());
    return false;
  }
  // The file name is the default, so "scenes/Game.json" is called "Game" unless a "name" key
  // replaces it.
  out.name = std::filesystem::path(relativePath).stem().string();
  // Section handlers return their work instead of doing it, and it is passed on only on success,
  // so a rejected file never has it run.
  std::vector<std::function<void()>> commits;
  for (auto& [key, value] : doc.items()) {
    if (key == "name") {
      ctx.field = "name";
      ReadString(value, out.name, ctx);
      ctx.field.clear();
    } else if (key == "objects") {
      if (!value.is_array()) {
        ctx.field = "objects";
        ctx.Error("expected a list of objects, found " + JsonKindName(value));
        ctx.field.clear();
        continue;
      }
      for (auto& oj : value) {
        auto root = ParseObject(oj, ctx, "");
        if (root) {
          // Moving the unique_ptr on the next line does not move the object, so this raw pointer
          // stays valid for resolving references.
          ctx.roots.push_back(root.get());
          out.roots.push_back(std::move(root));
        }
      }
    } else if (auto it = Sections().find(key); it != Sections().end()) {
      ctx.field = key;
      // A handler with nothing to do at commit may return an empty function, which is not stored.
      if (auto fn = it->second(value, ctx)) commits.push_back(std::move(fn));
      ctx.field.clear();
    } else {
      ctx.field = key;
      ctx.Error("unknown scene section");
      ctx.field.clear();
    }
  }
  ctx.ResolveRefs();
  if (!ctx.ok()) {
    errors.insert(errors.end(), ctx.errors.begin(), ctx.errors.end());
    // Trees already built are destroyed here, so a caller never sees half a scene.
    out.roots.clear();
    return false;
  }
  out.onCommit = std::move(commits);
  return true;
}

bool SceneLoader::LoadScene(const std::string& relativePath, SceneFile& out, LoadErrors& errors) {
  json doc;
  if (!ReadJsonFile(relativePath, doc, errors)) return false;
  return ParseScene(doc, relativePath, out, errors);
}

std::unique_ptr<SceneObject> SceneLoader::LoadTemplate(const std::string& relativePath, LoadErrors& errors) {
  json doc;
  if (!ReadJsonFile(relativePath, doc, errors)) return nullptr;
  LoadContext ctx(relativePath, &AssetDatabase::Get());
  auto root = ParseObject(doc, ctx, "");
  if (root) ctx.roots.push_back(root.get());
  ctx.ResolveRefs();
  // A null root is tested as well as the errors, so success always means a usable tree.
  if (!ctx.ok() || !root) {
    errors.insert(errors.end(), ctx.errors.begin(), ctx.errors.end());
    return nullptr;
  }
  return root;
}

std::unique_ptr<DataAsset> SceneLoader::LoadDataAsset(const std::string& relativePath, LoadErrors& errors,
                                                      const std::function<void(DataAsset*)>& publish) {
  json doc;
  if (!ReadJsonFile(relativePath, doc, errors)) return nullptr;
  LoadContext ctx(relativePath, &AssetDatabase::Get());
  // No object tree goes with a data asset, so there is nothing in which a reference to a scene
  // object could be looked up.
  ctx.allowObjectRefs = false;
  if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string()) {
    ctx.Error("a data asset file is an object with \"type\" (a data asset type name) and its fields");
    errors.insert(errors.end(), ctx.errors.begin(), ctx.errors.end());
    return nullptr;
  }
  std::string typeName = doc["type"].get<std::string>();
  const TypeInfo* type = TypeRegistry::Get().Find(typeName);
  if (!type || !type->isDataAsset || !type->factory) {
    ctx.field = "type";
    ctx.Error(type ? "\"" + typeName + "\" is not a data asset type" : "unknown data asset type \"" + typeName + "\"");
    errors.insert(errors.end(), ctx.errors.begin(), ctx.errors.end());
    return nullptr;
  }
  std::unique_ptr<DataAsset> asset(static_cast<DataAsset*>(type->factory()));
  ReadFields(doc, static_cast<Object*>(asset.get()), *type, ctx, {"type"});
  // Runs after the fields are read and before references resolve. If resolving then fails, the
  // asset is destroyed on return, so whoever kept the pointer must drop it when the result is
  // null.
  if (publish) publish(asset.get());
  ctx.ResolveRefs();
  if (!ctx.ok()) {
    errors.insert(errors.end(), ctx.errors.begin(), ctx.errors.end());
    return nullptr;
  }
  return asset;
}

}  // namespace engine
