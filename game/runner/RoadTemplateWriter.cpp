/*
 * Turns a road data file into the JSON template of a playable level. RoadTemplateWriter::Build
 * reads the file as JSON, to learn which template paths it names, and loads it as an asset;
 * Builder then checks the road, measures it, places its parts along a temporary spline and writes
 * the object tree. Problems are gathered in the caller's error list, so one run can report
 * several, and no template comes out while the list holds entries. BuildToFile puts the text on
 * disk through a temporary file.
 */
#include "game/runner/RoadTemplateWriter.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneLoader.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/spline/Spline.h"
#include "game/combat/EndGameController.h"
#include "game/core/CameraTarget.h"
#include "game/core/Environments.h"
#include "game/idle/CurrencyData.h"
#include "game/runner/ChangeWeaponGateController.h"
#include "game/runner/GateValueController.h"
#include "game/runner/RunnerRoadData.h"
#include "game/runner/SegmentController.h"
#include "game/runner/UpgradeWeaponGateController.h"

namespace RunnerBuilder {

namespace {

using json = nlohmann::ordered_json;
using engine::Vector3;

// The level's baked navigation file, named after its road ("roads/Level3" -> "nav/Level3.nav").
std::string BakedNavFile(const std::string& roadName) {
  return "nav/" + std::filesystem::path(roadName).filename().string() + ".nav";
}

// The spelling written into a gate's weaponType field; WeaponLabel gives the text for its sign.
// Values without a case of their own become "None".
const char* WeaponName(WeaponType t) {
  switch (t) {
    case WeaponType::Pistol: return "Pistol";
    case WeaponType::MachineGun: return "MachineGun";
    case WeaponType::Slingshot: return "Slingshot";
    case WeaponType::None: break;
  }
  return "None";
}

const char* WeaponLabel(WeaponType t) {
  switch (t) {
    case WeaponType::Pistol: return "PISTOL";
    case WeaponType::MachineGun: return "MACHINE GUN";
    case WeaponType::Slingshot: return "SLINGSHOT";
    case WeaponType::None: break;
  }
  return "NO WEAPON";
}

const char* GateTypeName(UpgradeWeaponGateController::GateType t) {
  switch (t) {
    case UpgradeWeaponGateController::GateType::Damage: return "Damage";
    case UpgradeWeaponGateController::GateType::FireRate: return "FireRate";
    case UpgradeWeaponGateController::GateType::Range: return "Range";
  }
  return "Damage";
}

const char* OperationName(UpgradeWeaponGateController::Operation o) {
  switch (o) {
    case UpgradeWeaponGateController::Operation::Sum: return "Sum";
    case UpgradeWeaponGateController::Operation::Subtract: return "Subtract";
    case UpgradeWeaponGateController::Operation::Mult: return "Mult";
    case UpgradeWeaponGateController::Operation::Divide: return "Divide";
  }
  return "Sum";
}

// Three decimals keep the files readable and the text the same on every run.
double Tidy(double v) {
  const double r = std::round(v * 1000.0) / 1000.0;
  // Also turns negative zero into plain zero: -0.0004 rounds to -0.0, which would be written with
  // its sign.
  return r == 0 ? 0.0 : r;
}

json Vec(const Vector3& v) { return json::array({Tidy(v.x), Tidy(v.y), Tidy(v.z)}); }

// Paths start at the level's root object, as in "Level3/Road", so the names given to objects in
// Build must match the paths used in these references.
json ObjectRef(const std::string& path, const char* component) {
  return json{{"object", path}, {"component", component}};
}

// The template file behind each object a road data file names, found by
// loading the paths the file itself mentions.
class TemplatePaths {
 public:
  explicit TemplatePaths(const json& doc) { Collect(doc); }
  // The lookup is by pointer, so it relies on LoadTemplate giving the same object here as the one
  // the loaded road refers to. An unknown object gives an empty string, which PathOf reports.
  std::string Of(const engine::SceneObject* obj) const {
    auto it = paths_.find(obj);
    return it == paths_.end() ? std::string() : it->second;
  }

 private:
  void Collect(const json& j) {
    if (j.is_object()) {
      auto t = j.find("template");
      if (t != j.end() && t->is_string()) {
        // A template that cannot be loaded is left out of the map.
        if (engine::SceneObject* obj = engine::AssetDatabase::Get().LoadTemplate(t->get<std::string>()))
          paths_[obj] = t->get<std::string>();
      }
      // The walk goes on below an object that names a template, so templates nested inside it are
      // found as well.
      for (auto& [k, v] : j.items()) Collect(v);
    } else if (j.is_array()) {
      for (auto& v : j) Collect(v);
    }
  }
  std::map<const engine::SceneObject*, std::string> paths_;
};

// Holds references to what RoadTemplateWriter::Build owns or was given, so it must not outlive
// that call.
struct Builder {
  const std::string& file;
  const RunnerRoadData& road;
  const TemplatePaths& paths;
  engine::LoadErrors& errors;

  void Error(const std::string& where, const std::string& field, const std::string& message) {
    errors.push_back(engine::LoadError{file, where, field, message});
  }

  static std::string SegmentWhere(std::size_t i, const Segment& s) {
    // Segments are counted from 1 here, while field names such as gates[0] keep the index from 0.
    return "segment " + std::to_string(i + 1) + (s.name.empty() ? "" : " (" + s.name + ")");
  }

  // The template path of a set reference, or "" after reporting why not.
  std::string PathOf(const engine::SceneObject* obj, const std::string& where, const std::string& field) {
    if (!obj) {
      Error(where, field, "not set");
      return "";
    }
    std::string p = paths.Of(obj);
    if (p.empty()) Error(where, field, "must name a template file ({\"template\": \"templates/...\"})");
    return p;
  }

  // Ranges are tested as "not (value >= 0)" rather than "value < 0", so that NaN, which fails
  // every comparison, is reported too.
  void CheckRoad() {
    if (!(road.spacing >= 0)) Error("", "spacing", "must be 0 or more");
    if (!(road.roadWidth > 0)) Error("", "roadWidth", "must be more than 0");
    if (!(road.startLength >= 0)) Error("", "startLength", "must be 0 or more");
    if (!(road.endLength >= 0)) Error("", "endLength", "must be 0 or more");
    // The path's length is divided by this to get the number of spline points, so zero must not
    // get through.
    if (!(road.bendLength > 1)) Error("", "bendLength", "must be more than 1");
    // The level name is the first part of the object paths, where '/' separates parent and child.
    if (road.levelName.empty() || road.levelName.find('/') != std::string::npos)
      Error("", "levelName", "must be a name without '/'");
    if (road.segments.empty()) Error("", "segments", "a road needs at least one segment");
    if (road.endGame && !road.endGame->GetComponent<EndGameController>())
      Error("", "endGame", "the template has no EndGameController at its root");
    if (road.camera && !road.camera->GetComponent<CameraTarget>())
      Error("", "camera", "the template has no CameraTarget at its root");
    if (!(road.endGameDistance >= 0)) Error("", "endGameDistance", "must be 0 or more");
    if (road.environment != Backgrounds::None && !road.environments)
      Error("", "environments", "an environment is chosen but the table of environments is not set");
  }

  // The level's own environment: the scene's look is set when the level starts.
  json EnvironmentObject() const {
    // Needs road.environments to be set: CheckRoad refuses a chosen environment without its table,
    // and Build calls this only when one is chosen.
    const engine::EnumInfo* names = engine::EnumOf<Backgrounds>();
    const std::string* id = names ? names->NameOf(static_cast<long long>(road.environment)) : nullptr;
    return json{{"name", "Environment"},
                {"components", json::array({json{{"type", "SetEnvironment"},
                                                  {"background", id ? *id : std::string("None")},
                                                  {"environments", {{"asset", road.environments->name()}}},
                                                  {"instantiateOnStart", true}}})}};
  }

  // Makes one gate as a child of its segment, x being its offset across the road. The result is a
  // null value when the gate has no usable template; PathOf has then reported why.
  json GateInstance(const Segment& s, std::size_t i, std::size_t g, const std::string& where, float x) {
    const std::string field = "gates[" + std::to_string(g) + "]";
    GateController* gate = s.gates[g].get();
    std::string path = PathOf(gate ? &gate->sceneObject() : nullptr, where, field);
    if (path.empty()) return nullptr;
    json overrides = json::object();
    // Gates and setups are paired by index. A gate past the end of the setups keeps all the values
    // of its template.
    if (g < s.gateSetups.size()) {
      const GateSetup& setup = s.gateSetups[g];
      const std::string setupField = "gateSetups[" + std::to_string(g) + "]";
      const char* gateType = gate->GetType().name.c_str();
      json own = json::object();
      // -1 stands for "keep the template's value", so it is let through while -2, NaN and infinity
      // are errors.
      if (setup.value != -1) {
        if (!(setup.value >= 0) || !std::isfinite(setup.value))
          Error(where, setupField + ".value", "must be 0 or more");
        own["value"] = setup.value;
      }
      // The gate's actual class decides which setup fields are written; the others in the setup
      // are ignored for it.
      if (dynamic_cast<UpgradeWeaponGateController*>(gate)) {
        own["gateType"] = GateTypeName(setup.gateType);
        own["operation"] = OperationName(setup.operation);
        if (setup.UIModifier != -1) own["UIModifier"] = setup.UIModifier;
      } else if (dynamic_cast<ChangeWeaponGateController*>(gate)) {
        own["weaponType"] = WeaponName(setup.weaponType);
        overrides["Label/Number:Text"] = json{{"text", WeaponLabel(setup.weaponType)}};
      }
      // Price and currency go together: a price of 5 without a currency is an error, while a
      // currency with price 0 is accepted and writes an amount of 0.
      if (setup.price != 0 || setup.currency) {
        if (!(setup.price >= 0)) Error(where, setupField + ".price", "a price cannot be negative");
        if (!setup.currency) Error(where, setupField + ".currency", "a price needs its currency");
        else
          own["amount"] = json{{"currencyData", {{"asset", setup.currency->name()}}}, {"value", setup.price}};
      }
      // Filed under the name of the gate's actual class, so a derived gate is overridden by its
      // own component name.
      overrides[gateType] = own;
      if (setup.valueToIncrease != -1) {
        if (!gate->GetComponentInChildren<GateValueController>(true))
          Error(where, setupField + ".valueToIncrease", "the gate template has no value part");
        else
          overrides["Value:GateValueController"] = json{{"valueToIncrease", setup.valueToIncrease}};
      }
    }
    json o{{"template", path},
           {"name", "Gate " + std::to_string(g + 1)},
           {"position", Vec(Vector3(x, 0, 0))}};
    if (!overrides.empty()) o["overrides"] = overrides;
    (void)i;
    return o;
  }

  // Goes over the segments twice. The first pass checks them and adds up their lengths; the second
  // needs the finished spline to place them, and relies on those checks.
  std::optional<json> Build() {
    CheckRoad();
    std::string runnerPath = PathOf(road.runner.get(), "", "runner");
    std::string finishPath = PathOf(road.finish.get(), "", "finish");
    const std::string endGamePath = road.endGame ? PathOf(road.endGame.get(), "", "endGame") : "";
    const std::string cameraPath = road.camera ? PathOf(road.camera.get(), "", "camera") : "";
    // Lengths along the path first: the path is made long enough for all.
    float total = road.startLength;
    for (std::size_t i = 0; i < road.segments.size(); ++i) {
      const Segment& s = road.segments[i];
      const std::string where = SegmentWhere(i, s);
      SegmentController* seg = s.segmentController.get();
      PathOf(seg ? &seg->sceneObject() : nullptr, where, "segmentController");
      // PathOf has already reported the missing controller; going on lets later segments be
      // checked too.
      if (!seg) continue;
      if (!(seg->size.z > 0)) Error(where, "segmentController", "the segment's size must be more than 0 along the road");
      if (!(seg->offset >= 0)) Error(where, "segmentController", "the segment's offset must be 0 or more");
      if (s.gateSetups.size() > s.gates.size())
        Error(where, "gateSetups", "has " + std::to_string(s.gateSetups.size()) + " entries for " +
                                       std::to_string(s.gates.size()) + " gates");
      // Fewer lanes than placed things is allowed: those left over are spread evenly in the second
      // pass.
      if (s.lanes.size() > s.enemies.size() + s.objects.size())
        Error(where, "lanes", "has more entries than the segment's enemies and objects");
      for (float lane : s.lanes)
        if (!(std::fabs(lane) <= road.roadWidth / 2)) Error(where, "lanes", "a lane lies off the road");
      // Spacing counts between segments, not after the last. With start 10, two segments of offset
      // 2 and size 20, spacing 5 and end 15, the total is 10 + 27 + 22 + 15 = 74.
      total += seg->offset + seg->size.z + (i + 1 < road.segments.size() ? road.spacing : 0);
    }
    total += road.endLength;
    // The second pass uses every segment's controller without testing it, so it must not start
    // after an error. Entries that were in the caller's list beforehand stop the build as well.
    if (!errors.empty()) return std::nullopt;

    const std::string level = road.levelName;
    const std::string roadPath = level + "/Road";
    const std::string built = level + "/Road Built";

    // The path: one point every bendLength units, shifted sideways by the bends.
    json points = json::array();
    // A real scene object is needed just to measure the curve. There must be no return between
    // here and its DestroyImmediate, or it stays behind.
    engine::SceneObject* pathObj = engine::SceneObject::Create("Road Path (building)");
    auto* spline = pathObj->AddComponent<engine::Spline>();
    // For a total of 95 and a bendLength of 20 this is ceil(4.75) + 1 = 6 points, at 0, 20, 40,
    // 60, 80 and 95.
    const int count = std::max(2, static_cast<int>(std::ceil(total / road.bendLength)) + 1);
    for (int k = 0; k < count; ++k) {
      // The last point sits exactly at the total, so the last stretch can be shorter than
      // bendLength.
      const float z = k + 1 == count ? total : k * road.bendLength;
      // The road starts and ends straight, so the finish (and an end game
      // past it) faces down the road.
      const bool straight = k == 0 || k + 2 >= count || road.bends.empty();
      // The bends repeat when the road has more points than bends. With 6 points and bends {2,
      // -3}, the points' x values are 0, 2, -3, 2, 0, 0. Point 0 must count as straight, since k -
      // 1 would be negative there.
      const float x = straight ? 0 : road.bends[(k - 1) % road.bends.size()];
      engine::SplinePoint p;
      p.position = Vector3(x, 0, z);
      spline->points.push_back(p);
      points.push_back(json{{"position", Vec(p.position)}});
    }
    // Distances are measured right below, so the curve has to be rebuilt from the new points
    // first.
    spline->RebuildImmediate();

    json gates = json::array(), enemies = json::array(), misc = json::array();
    // The distance along the path where the next segment's offset begins. In the example with
    // total 74 the segments are centred at 22 and 49.
    float d = road.startLength;
    for (std::size_t i = 0; i < road.segments.size(); ++i) {
      const Segment& s = road.segments[i];
      const std::string where = SegmentWhere(i, s);
      SegmentController* seg = s.segmentController.get();
      d += seg->offset;
      // Sampled at the segment's middle, so its template must have its origin there along the
      // road.
      const engine::SplineSample at = spline->EvaluateAtDistance(d + seg->size.z / 2);
      // Height is dropped so that things stand upright. For forward (0, 0, 1), right is (1, 0, 0)
      // and yaw is 0; for forward (1, 0, 0), yaw is 90.
      const Vector3 forward = Vector3(at.forward.x, 0, at.forward.z).normalized();
      const Vector3 right(forward.z, 0, -forward.x);
      const double yaw = std::atan2(forward.x, forward.z) * 180.0 / 3.14159265358979323846;
      char number[8];
      // Two digits keep names in road order when sorted as text, up to 99 segments: "02" comes
      // before "10".
      std::snprintf(number, sizeof number, "%02zu", i + 1);
      json segment{{"template", paths.Of(&seg->sceneObject())},
                   {"name", std::string(number) + " " + (s.name.empty() ? seg->sceneObject().name() : s.name)},
                   {"position", Vec(at.position)},
                   {"rotation", Vec(Vector3(0, static_cast<float>(yaw), 0))}};
      json children = json::array();
      const std::size_t n = s.gates.size();
      for (std::size_t g = 0; g < n; ++g) {
        // Each gate is centred in an equal share of the width: two gates on a road 6 wide stand at
        // -1.5 and 1.5, a single one at 0.
        const float x = (static_cast<float>(g) - (n - 1) / 2.0f) * road.roadWidth / n;
        json gate = GateInstance(s, i, g, where, x);
        if (!gate.is_null()) children.push_back(gate);
      }
      if (!children.empty()) segment["children"] = children;
      gates.push_back(segment);

      // Enemies, then other objects, on their lanes across the road.
      const std::size_t placed = s.enemies.size() + s.objects.size();
      // One index runs through enemies and then objects, and lanes follow it: with two enemies,
      // lanes[2] belongs to the first object.
      for (std::size_t k = 0; k < placed; ++k) {
        const bool enemy = k < s.enemies.size();
        const auto& obj = enemy ? s.enemies[k] : s.objects[k - s.enemies.size()];
        const std::string field = enemy ? "enemies[" + std::to_string(k) + "]"
                                        : "objects[" + std::to_string(k - s.enemies.size()) + "]";
        std::string path = PathOf(obj.get(), where, field);
        if (path.empty()) continue;
        // Three things without lanes on a road 6 wide stand at -2, 0 and 2. When only some lanes
        // are given, the rest keep their places in this even spread.
        const float lane = k < s.lanes.size() ? s.lanes[k]
                                               : (static_cast<float>(k) - (placed - 1) / 2.0f) * road.roadWidth / placed;
        // Unlike gates, these go into containers shared by the whole level, so they carry their
        // own position on the path and yaw.
        json o{{"template", path},
               {"name", std::string(number) + " " + obj->name() + " " + std::to_string(k + 1)},
               {"position", Vec(at.position + right * lane)},
               {"rotation", Vec(Vector3(0, static_cast<float>(yaw), 0))}};
        (enemy ? enemies : misc).push_back(o);
      }
      d += seg->size.z + road.spacing;
    }
    const engine::SplineSample endSample = spline->EvaluateAtDistance(spline->length());
    const Vector3 end = endSample.position;
    const Vector3 endForward = Vector3(endSample.forward.x, 0, endSample.forward.z).normalized();
    const double endYaw = std::atan2(endForward.x, endForward.z) * 180.0 / 3.14159265358979323846;
    // Removed before the error check, so that both ways out leave the scene without it.
    engine::DestroyImmediate(pathObj);
    // The second pass can report errors of its own, from gate setups and from enemy and object
    // templates.
    if (!errors.empty()) return std::nullopt;

    json root;
    root["name"] = level;
    // These components point by path at objects made further down. Renaming "Road", "Road Built"
    // or one of its three containers there means changing the paths here.
    root["components"] = json::array(
        {json{{"type", "PathController"}, {"splineComputer", ObjectRef(roadPath, "Spline")}},
         json{{"type", "NavMeshBaker"},
              {"objectsToBake", json::array({json{{"object", roadPath}}})},
              {"bakedData", BakedNavFile(road.name())}},
         json{{"type", "RunnnerRoadBuilder"},
              {"roadData", {{"asset", road.name()}}},
              {"splineComputer", ObjectRef(roadPath, "Spline")},
              {"container", ObjectRef(built, "Transform")},
              {"splineMesh", ObjectRef(roadPath, "SplineMesh")},
              {"spacing", road.spacing},
              {"gatesContainer", ObjectRef(built + "/Gates", "Transform")},
              {"enemiesContainer", ObjectRef(built + "/Enemies", "Transform")},
              {"miscContainer", ObjectRef(built + "/Misc", "Transform")}}});
    // The level's own spline gets the same points as the temporary one, rounded by Vec, so the
    // surface follows the curve the segments were placed on.
    json roadSurface{{"name", "Road"},
                     {"components",
                      json::array({json{{"type", "Spline"}, {"points", points}},
                                   json{{"type", "SplineMesh"}, {"width", road.roadWidth}, {"height", 0.02},
                                        {"segmentLength", 1}},
                                   json{{"type", "MeshRenderer"},
                                        {"sharedMaterials", json::array({road.roadMaterial
                                                                             ? json{{"asset", road.roadMaterial->name()}}
                                                                             : json(nullptr)})}}})}};
    // Under the road, so that what falls (a ragdoll, a thrown weapon) lands on it.
    json ground{{"name", "Ground"},
                {"layer", 3},
                {"position", Vec(Vector3(0, -0.5f, total / 2))},
                {"components", json::array({json{{"type", "BoxCollider"},
                                                 {"size", Vec(Vector3(road.roadWidth * 6, 1, total + 40))}}})}};
    // The path's end wins the run, or starts the end game where there is one.
    const json endReached = endGamePath.empty()
                                ? json{{"target", ObjectRef(level, "PathController")}, {"method", "PathFinished"}}
                                : json{{"target", ObjectRef(level + "/End Game", "EndGameController")},
                                       {"method", "StartEndGame"}};
    // The follower's end notification is set here, from the level, because its target is an object
    // outside the runner's template.
    json runner{{"template", runnerPath},
                {"name", "Runner"},
                {"overrides",
                 {{"SplineFollower",
                   {{"spline", ObjectRef(roadPath, "Spline")}, {"onEndReached", json::array({endReached})}}}}}};
    json finish{{"template", finishPath}, {"name", "Finish"}, {"position", Vec(end)}};
    json container{{"name", "Road Built"},
                   {"children", json::array({json{{"name", "Gates"}, {"children", gates}},
                                             json{{"name", "Enemies"}, {"children", enemies}},
                                             json{{"name", "Misc"}, {"children", misc}}})}};
    json children = json::array({roadSurface, ground, runner});
    // The rig follows the runner from the level, not from inside it: the
    // runner's turns along the path and its hiding at the end game leave the
    // view alone.
    const std::string rigPath = level + "/Camera Rig";
    if (!cameraPath.empty())
      children.push_back(json{{"template", cameraPath},
                              {"name", "Camera Rig"},
                              {"overrides", {{"CameraTarget", {{"target", ObjectRef(level + "/Runner", "Transform")}}}}}});
    children.push_back(container);
    children.push_back(finish);
    // Scenery gets no position or name here; it is added by its template alone.
    for (std::size_t k = 0; k < road.scenery.size(); ++k) {
      std::string path = PathOf(road.scenery[k].get(), "", "scenery[" + std::to_string(k) + "]");
      if (!path.empty()) children.push_back(json{{"template", path}});
    }
    if (!endGamePath.empty()) {
      // Moved on from the path's end in the direction the road leaves it: an end at z 74 and a
      // distance of 12 put the arena at z 86 on a straight road.
      json arena{{"template", endGamePath}, {"name", "End Game"}, {"position", Vec(end + endForward * road.endGameDistance)}};
      if (Tidy(endYaw) != 0) arena["rotation"] = Vec(Vector3(0, static_cast<float>(endYaw), 0));
      // The finish stands between the end-game camera and the fight; the
      // run is over once the end game starts, so its banner goes. The
      // arena's camera takes over from the runner's rig, which goes too.
      json leaving = json::array({ObjectRef(level + "/Finish", "Transform")});
      if (!cameraPath.empty()) leaving.push_back(ObjectRef(rigPath, "Transform"));
      arena["overrides"] = {{"EndGameController", {{"hideOnStart", leaving}}}};
      children.push_back(arena);
    }
    if (road.environment != Backgrounds::None) children.push_back(EnvironmentObject());
    root["children"] = children;
    // Catches scenery without a usable template, which is looked up after the previous check.
    if (!errors.empty()) return std::nullopt;
    return root;
  }
};

}  // namespace

// Returns the template's text, or nothing with the reasons added to errors. The path serves both
// for reading the file and, once shortened, as the asset's name.
std::optional<std::string> RoadTemplateWriter::Build(const std::string& roadDataPath, engine::LoadErrors& errors) {
  const std::size_t before = errors.size();
  json doc;
  {
    nlohmann::json plain;
    if (!engine::SceneLoader::ReadJsonFile(roadDataPath, plain, errors)) return std::nullopt;
    // Going through text converts the plain JSON into the ordered type that the rest of this code
    // works with.
    doc = json::parse(plain.dump());
  }
  std::string name = roadDataPath;
  // "data/roads/Level3.json" becomes "roads/Level3".
  if (name.rfind("data/", 0) == 0) name = name.substr(5);
  if (name.size() > 5 && name.substr(name.size() - 5) == ".json") name.resize(name.size() - 5);
  auto* road = engine::AssetDatabase::Get().Load<RunnerRoadData>(name, &errors);
  if (!road) {
    // A general error is added only when loading gave no reason of its own, so a failure is never
    // silent and not reported twice.
    if (errors.size() == before)
      errors.push_back(engine::LoadError{roadDataPath, "", "type", "the file is not a RunnerRoadData asset"});
    return std::nullopt;
  }
  // Must come before the build, which puts segment names into object names and error messages.
  road->RenameSegments();
  TemplatePaths paths(doc);
  Builder builder{roadDataPath, *road, paths, errors};
  std::optional<json> out = builder.Build();
  if (!out) return std::nullopt;
  return out->dump(1) + "\n";
}

bool RoadTemplateWriter::BuildToFile(const std::string& roadDataPath, const std::string& outPath,
                                     engine::LoadErrors& errors) {
  // The builder writes content, so it stays inside the assets folder.
  const std::filesystem::path out(outPath);
  // "templates/levels/Level3.json" passes; an absolute path, another extension or a ".." part
  // anywhere does not. This is settled before the costly build.
  bool inside = !outPath.empty() && out.is_relative() && out.extension() == ".json";
  for (const auto& part : out) inside = inside && part != "..";
  if (!inside) {
    errors.push_back(engine::LoadError{outPath, "", "--out",
                                       "must be a .json path inside the assets folder (templates/levels/NAME.json)"});
    return false;
  }
  std::optional<std::string> text = Build(roadDataPath, errors);
  if (!text) return false;
  const std::filesystem::path target = engine::SceneLoader::AbsolutePath(outPath);
  std::error_code ec;
  // A failure here is not reported by itself: without the folder the temporary file cannot be
  // opened, and that is reported below.
  std::filesystem::create_directories(target.parent_path(), ec);
  // Kept beside the target, so the rename stays within one folder and the old file remains whole
  // until the new text is complete.
  const std::filesystem::path temporary = target.string() + ".building";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << *text;
    // Buffered text may fail only when it reaches the disk, so it is flushed before the stream's
    // state is tested.
    out.flush();
    if (!out) {
      errors.push_back(engine::LoadError{outPath, "", "", "could not be written"});
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  // The block above has closed the stream by now; Windows refuses to rename a file that is still
  // open this way.
  std::filesystem::rename(temporary, target, ec);
  if (ec) {
    errors.push_back(engine::LoadError{outPath, "", "", "could not replace the file: " + ec.message()});
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace RunnerBuilder
