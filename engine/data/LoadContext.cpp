/*
 * Checks numbers against the range of the field being read and, once a file's tree is built, turns
 * its deferred references into pointers. Readers queue references with DeferRef; ResolveRefs later
 * finds each target by object path, template or asset name, lets the entry's pick function choose
 * the object and hands that to assign. A reference that fails is recorded as an error and the
 * others are still tried.
 */
#include "engine/data/LoadContext.h"

#include <charconv>
#include <cmath>

#include "engine/data/AssetDatabase.h"
#include "engine/data/DataAsset.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Whole numbers as written ("100000", "-2147483649"); others in the shortest
// text that reads back as the same number ("0.25", "1e+39").
std::string FormatNumber(double value) {
  // The limit keeps the cast well inside long long: 100000.0 prints as "100000", while 1e39, 0.25
  // and NaN fall through to to_chars.
  if (value == std::trunc(value) && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, end);
}
}  // namespace

bool LoadContext::InRange(double value) {
  if (!range || range->Holds(value)) return true;
  Error(FormatNumber(value) + " is outside this field's range, " + FormatNumber(range->min) + " to " +
        FormatNumber(range->max));
  return false;
}

// For "Level/Door/Handle", "Level" must match a root and "Door/Handle" is looked up below it. When
// several roots share the name, a failed lookup moves on to the next one. Returns null if none
// fits.
SceneObject* LoadContext::FindByPath(const std::string& path) const {
  std::size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (SceneObject* root : roots) {
    if (root->name() != first) continue;
    if (slash == std::string::npos) return root;
    if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->sceneObject();
  }
  return nullptr;
}

void LoadContext::ResolveRefs() {
  // Resolving may load templates, which defer nothing here: each file has its own context.
  std::vector<PendingRef> pending = std::move(pending_);
  // A moved-from vector has no guaranteed contents, so it is emptied explicitly. The loop runs
  // over the local list, which later DeferRef calls cannot disturb.
  pending_.clear();
  for (auto& p : pending) {
    // Error() reads these two members, so they are set back to where the reference was written,
    // not where reading ended.
    objectPath = p.objectPath;
    field = p.field;
    std::string component = p.reference.value("component", std::string());
    Object* picked = nullptr;
    if (p.reference.contains("object")) {
      std::string path = p.reference["object"].get<std::string>();
      SceneObject* obj = FindByPath(path);
      if (!obj) {
        Error("dangling reference: no object \"" + path + "\" in this file");
        continue;
      }
      picked = p.pick(obj, nullptr, component);
      if (!picked) {
        Error("object \"" + path + "\" has no " + (component.empty() ? p.wantedType : component));
        continue;
      }
    } else if (p.reference.contains("template")) {
      std::string path = p.reference["template"].get<std::string>();
      LoadErrors inner;
      SceneObject* root = assets_ ? assets_->LoadTemplate(path, &inner) : nullptr;
      if (!root) {
        // The template's own errors go first, followed by one that names the reference which
        // needed it.
        for (auto& e : inner) errors.push_back(e);
        Error("dangling reference: template \"" + path + "\" could not be loaded");
        continue;
      }
      picked = p.pick(root, nullptr, component);
      if (!picked) {
        Error("template \"" + path + "\" has no " + (component.empty() ? p.wantedType : component) + " on its root");
        continue;
      }
    } else {
      std::string name = p.reference["asset"].get<std::string>();
      LoadErrors inner;
      DataAsset* asset = assets_ ? assets_->LoadAsset(name, &inner) : nullptr;
      if (!asset) {
        for (auto& e : inner) errors.push_back(e);
        Error("dangling reference: no data asset \"" + name + "\"");
        continue;
      }
      picked = p.pick(nullptr, asset, "");
      if (!picked) {
        Error("data asset \"" + name + "\" is a " + asset->GetType().name + ", not a " + p.wantedType);
        continue;
      }
    }
    p.assign(picked);
  }
  objectPath.clear();
  field.clear();
}

}  // namespace engine
