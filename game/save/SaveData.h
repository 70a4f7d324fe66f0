#pragma once
// The root record of the save text: one SavedEntityData per entity id.
// Entities that share an id share one record.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/save/SavedEntityData.h"

namespace EntitySaveSystem {

class SaveData {
 public:
  std::map<std::string, SavedEntityData> entities;

  // The compact text {"entities":{id:{"data":{...}}}}. Throws
  // std::runtime_error naming the entity and key of a value JSON cannot hold.
  std::string ToText() const;
  // Null for an empty text or the JSON null; throws std::runtime_error
  // saying what is wrong and where for anything that is not a save tree.
  static std::shared_ptr<SaveData> FromText(std::string_view text);
};

}  // namespace EntitySaveSystem
