/*
 * Keeps one process-wide list of functions that each recognise a kind of component and name the
 * keys it writes. Registrations append to the list, and Of asks its entries in turn until one
 * accepts the component. During static initialisation a tree check is handed to ContentCheck; when
 * it runs on a tree, it groups the listeners' keys by saved entity and adds an error for each
 * clash.
 */
#include "game/save/SavedKeys.h"

#include <map>
#include <utility>

#include "engine/data/ContentCheck.h"
#include "engine/scene/SceneObject.h"
#include "game/save/SaveData.h"
#include "game/save/SavedEntity.h"

namespace EntitySaveSystem {

namespace {
// Built on first use, so static registrations in other source files can append to it even if they
// run before this file's own statics are set up.
std::vector<SavedKeys::KeysOf>& Registry() {
  static std::vector<SavedKeys::KeysOf> r;
  return r;
}

std::string Describe(const engine::Component& c) { return c.GetType().name + " on " + c.sceneObject().Path(); }

const bool registered = [] {
  engine::ContentCheck::RegisterTreeCheck(
      [](const std::string& file, const engine::SceneObject& root, engine::LoadErrors& errors) {
        SavedKeys::Check(file, root, errors);
      });
  return true;
}();
}  // namespace

void SavedKeys::Register(KeysOf keysOf) { Registry().push_back(std::move(keysOf)); }

bool SavedKeys::Of(const engine::Component& component, std::vector<std::string>& keys) {
  Entity entity = EntityOptional;
  return Of(component, keys, entity);
}

bool SavedKeys::Of(const engine::Component& component, std::vector<std::string>& keys, Entity& entity) {
  // A derived kind is covered by its base's declaration (a tile by the
  // unlockable's), so the first match is the one.
  for (const KeysOf& keysOf : Registry())
    if (keysOf(component, keys, entity)) return true;
  return false;
}

void SavedKeys::Check(const std::string& file, const engine::SceneObject& root, engine::LoadErrors& errors) {
  // Only listeners register with an entity, and they find it the way the
  // save manager does: the nearest at or above them, inactive ones included.
  std::map<std::pair<const SavedEntity*, std::string>, const engine::Component*> writers;
  std::vector<std::string> keys;
  Entity needs = EntityOptional;
  for (const engine::Component* c : root.GetComponentsInChildren<engine::Component>(true)) {
    if (!dynamic_cast<const ISavedEntityListener*>(c) || !Of(*c, keys, needs)) continue;
    const SavedEntity* entity = c->GetComponentInParent<SavedEntity>(true);
    if (!entity) {
      // A kind that can do without an entity is skipped silently, since it shares no record with
      // anything.
      if (needs == NeedsEntity)
        errors.push_back({file, c->sceneObject().Path(), "",
                          c->GetType().name + " saves \"" + (keys.empty() ? std::string() : keys.front()) +
                              "\" but no saved entity is on it or above it, so nothing it saves would be kept; "
                              "put a SavedEntity on it or on an ancestor"});
      continue;
    }
    for (const std::string& key : keys) {
      // The entity is part of the map key, so equal keys under different entities do not clash.
      // try_emplace keeps the first writer, so with three writers of "health" the second and third
      // are both reported against the first.
      auto [it, fresh] = writers.try_emplace({entity, key}, c);
      if (fresh) continue;
      errors.push_back({file, c->sceneObject().Path(), "",
                        c->GetType().name + " writes \"" + key + "\" into the record of the saved entity on " +
                            entity->sceneObject().Path() + ", as " + Describe(*it->second) +
                            " does: one would overwrite the other; give each its own saved entity or none"});
    }
  }
}

}  // namespace EntitySaveSystem
