/*
 * Searches templates and road data for negative gate prices and adds an error for each one found.
 * CheckAll walks the two asset folders and hands each loaded file to CheckTemplate or CheckRoad,
 * which append to the caller's list without clearing it.
 */
#include "game/runner/GatePriceCheck.h"

#include <filesystem>

#include "engine/data/AssetDatabase.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/runner/GateController.h"
#include "game/runner/RunnerRoadData.h"

namespace {

// Climbs from the object to its root, putting each parent's name in front, which gives a path such
// as Road/Segment/Gate.
std::string PathOf(const engine::SceneObject& obj) {
  std::string path = obj.name();
  for (engine::Transform* p = obj.transform().parent(); p; p = p->parent()) path = p->sceneObject().name() + "/" + path;
  return path;
}

}  // namespace

void GatePriceCheck::CheckTemplate(const engine::SceneObject& root, const std::string& file, engine::LoadErrors& errors) {
  for (GateController* gate : root.GetComponentsInChildren<GateController>(true))
    if (gate->amount.value < 0)
      errors.push_back({file, PathOf(gate->sceneObject()), gate->GetType().name + ".amount.value",
                        "a gate's price cannot be negative"});
}

// A price of -1 is an error here: price defaults to 0 and does not share the -1 default of the
// other numbers in GateSetup. The object path stays empty, as the indexes already locate the
// entry.
void GatePriceCheck::CheckRoad(const RunnerBuilder::RunnerRoadData& road, const std::string& file,
                               engine::LoadErrors& errors) {
  for (std::size_t i = 0; i < road.segments.size(); ++i)
    for (std::size_t g = 0; g < road.segments[i].gateSetups.size(); ++g)
      if (road.segments[i].gateSetups[g].price < 0)
        errors.push_back({file, "", "segments[" + std::to_string(i) + "].gateSetups[" + std::to_string(g) + "].price",
                          "a gate's price cannot be negative"});
}

void GatePriceCheck::CheckAll(engine::LoadErrors& errors) {
  namespace fs = std::filesystem;
  engine::AssetDatabase& db = engine::AssetDatabase::Get();
  const fs::path root = db.root();
  std::error_code ec;
  for (const char* folder : {"templates", "data/roads"}) {
    // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception.
    for (auto& entry : fs::recursive_directory_iterator(root / folder, ec)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      // The generic form uses forward slashes on every platform, which the prefix test below
      // depends on.
      const std::string rel = fs::relative(entry.path(), root).generic_string();
      if (rel.rfind("templates/", 0) == 0) {
        if (engine::SceneObject* t = db.LoadTemplate(rel)) CheckTemplate(*t, rel, errors);
      } else {
        // Cuts the leading "data/" and the trailing ".json", five characters each:
        // data/roads/level1.json becomes roads/level1.
        const std::string name = rel.substr(5, rel.size() - 5 - 5);
        if (auto* road = db.Load<RunnerBuilder::RunnerRoadData>(name)) CheckRoad(*road, rel, errors);
      }
    }
  }
}
