/*
 * Turns the tree of entity records into one compact JSON text and back. Writing walks the
 * id-ordered map and lets each record append itself to one shared buffer; reading parses the whole
 * text, checks its shape from the outside in and hands each entity's object to SavedEntityData.
 * Both directions pass the entity id down, so an error inside a record says whose it is.
 */
#include "game/save/SaveData.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/platform/JsonReader.h"

namespace EntitySaveSystem {

// Defined in SavedEntityData.cpp and in no header, so a changed signature has to be changed here
// too.
bool AppendJsonString(std::string& out, std::string_view s);

std::string SaveData::ToText() const {
  std::string out;
  // Most records are small; a rough guess saves most of the regrowth.
  out.reserve(16 + entities.size() * 96);
  out += "{\"entities\":{";
  bool first = true;
  for (const auto& [id, record] : entities) {
    if (!first) out += ',';
    first = false;
    if (!AppendJsonString(out, id)) throw std::runtime_error("cannot write the save text: an entity id is not UTF-8 text");
    out += ':';
    record.AppendText(out, "entity '" + id + "'");
  }
  out += "}}";
  return out;
}

std::shared_ptr<SaveData> SaveData::FromText(std::string_view text) {
  if (text.empty()) return nullptr;
  nlohmann::json json;
  if (std::string problem = engine::JsonReader::Parse(text, json); !problem.empty())
    throw std::runtime_error("not JSON: " + problem);
  if (json.is_null()) return nullptr;
  if (!json.is_object()) throw std::runtime_error("the save text must be a JSON object");
  auto tree = std::make_shared<SaveData>();
  auto it = json.find("entities");
  // A tree without entities is still a tree: the caller gets an empty one here, and null only for
  // an empty text or JSON null.
  if (it == json.end() || it->is_null()) return tree;
  if (!it->is_object()) throw std::runtime_error("\"entities\" must be a JSON object");
  for (const auto& [id, record] : it->items())
    tree->entities.emplace(id, SavedEntityData::FromJson(record, "entity '" + id + "'"));
  return tree;
}

}  // namespace EntitySaveSystem
