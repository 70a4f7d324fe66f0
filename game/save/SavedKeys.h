#pragma once
// The keys each kind of saved component writes into its entity's record.
// Components of one saved entity share one flat record, so two of them
// writing the same key would overwrite each other's values; `game check`
// refuses such content before anyone loses progress to it.
//
// A saved component declares its keys once, beside its type registration:
//   static SavedKeysRegistration<DamageableController> keys(
//       [](const DamageableController&) { return std::vector<std::string>{"health", "current-health"}; });
//
// A kind whose state is lost without a saved entity (a manager's progress,
// say) adds `SavedKeys::NeedsEntity`, and `game check` also refuses one
// placed with no saved entity at or above it.
#include <functional>
#include <string>
#include <vector>

#include "engine/data/LoadError.h"
#include "engine/scene/Component.h"

namespace EntitySaveSystem {

class SavedKeys {
 public:
  enum Entity { EntityOptional, NeedsEntity };
  // Fills `keys` and `entity` and returns true for a component of its kind,
  // false otherwise.
  using KeysOf = std::function<bool(const engine::Component&, std::vector<std::string>& keys, Entity& entity)>;
  static void Register(KeysOf keysOf);

  // The keys `component` writes; false when its kind declared none.
  static bool Of(const engine::Component& component, std::vector<std::string>& keys);
  static bool Of(const engine::Component& component, std::vector<std::string>& keys, Entity& entity);
  // Reports every component of `root`'s tree that writes a key another
  // component under the same saved entity writes too, and every one that
  // needs a saved entity and has none.
  static void Check(const std::string& file, const engine::SceneObject& root, engine::LoadErrors& errors);
};

template <class T>
struct SavedKeysRegistration {
  explicit SavedKeysRegistration(std::function<std::vector<std::string>(const T&)> keysOf,
                                 SavedKeys::Entity needs = SavedKeys::EntityOptional) {
    SavedKeys::Register([keysOf = std::move(keysOf), needs](const engine::Component& c, std::vector<std::string>& keys,
                                                           SavedKeys::Entity& entity) {
      const T* t = dynamic_cast<const T*>(&c);
      if (!t) return false;
      keys = keysOf(*t);
      entity = needs;
      return true;
    });
  }
};

}  // namespace EntitySaveSystem
