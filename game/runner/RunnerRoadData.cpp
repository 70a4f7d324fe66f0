/*
 * Describes the road data to the reflection system, as two plain records and the asset that holds
 * them, and can give its segments readable names. RenameSegments builds those names from the
 * segment's controller and its gate and enemy counts, so it has to run again after these change.
 * The field strings are the names the data is known by and must stay in step with it.
 */
#include "game/runner/RunnerRoadData.h"

#include "engine/data/Reflect.h"
#include "engine/render/Material.h"
#include "game/idle/CurrencyData.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Environments.h"
#include "game/runner/GateController.h"
#include "game/runner/SegmentController.h"

namespace RunnerBuilder {

void RunnerRoadData::RenameSegments() {
  for (Segment& segment : segments) {
    // Built from nothing on each call, so repeated calls do not pile up suffixes: a controller
    // object called Bridge with 2 gates and 1 enemy gives "Bridge Gates 2 Enemies 1". An empty
    // list adds nothing.
    std::string name = segment.segmentController ? segment.segmentController->sceneObject().name() : "";
    if (!segment.gates.empty()) name += " Gates " + std::to_string(segment.gates.size());
    if (!segment.enemies.empty()) name += " Enemies " + std::to_string(segment.enemies.size());
    // Overwrites a name typed by hand.
    segment.name = name;
  }
}

// No base is declared, since this is a plain record and not an asset of its own.
static engine::TypeRegistration<GateSetup> gateSetupRecord("GateSetup", [](auto& t) {
  t.Field("value", &GateSetup::value);
  t.Field("gateType", &GateSetup::gateType);
  t.Field("operation", &GateSetup::operation);
  t.Field("UIModifier", &GateSetup::UIModifier);
  t.Field("valueToIncrease", &GateSetup::valueToIncrease);
  t.Field("weaponType", &GateSetup::weaponType);
  t.Field("price", &GateSetup::price);
  t.Field("currency", &GateSetup::currency);
});

static engine::TypeRegistration<Segment> segmentRecord("Segment", [](auto& t) {
  t.Field("name", &Segment::name);
  t.Field("segmentController", &Segment::segmentController);
  t.Field("gates", &Segment::gates);
  t.Field("enemies", &Segment::enemies);
  t.Field("objects", &Segment::objects);
  t.Field("gateSetups", &Segment::gateSetups);
  t.Field("lanes", &Segment::lanes);
});

// Statics in one source file are initialised from top to bottom, so both records are registered
// before this asset, whose segments use them.
static engine::TypeRegistration<RunnerRoadData> registration("RunnerRoadData", [](auto& t) {
  t.template Base<engine::DataAsset>();
  t.Field("segments", &RunnerRoadData::segments);
  t.Field("levelName", &RunnerRoadData::levelName);
  t.Field("spacing", &RunnerRoadData::spacing);
  t.Field("startLength", &RunnerRoadData::startLength);
  t.Field("endLength", &RunnerRoadData::endLength);
  t.Field("roadWidth", &RunnerRoadData::roadWidth);
  t.Field("bends", &RunnerRoadData::bends);
  t.Field("bendLength", &RunnerRoadData::bendLength);
  t.Field("runner", &RunnerRoadData::runner);
  t.Field("camera", &RunnerRoadData::camera);
  t.Field("finish", &RunnerRoadData::finish);
  t.Field("roadMaterial", &RunnerRoadData::roadMaterial);
  t.Field("scenery", &RunnerRoadData::scenery);
  t.Field("endGame", &RunnerRoadData::endGame);
  t.Field("endGameDistance", &RunnerRoadData::endGameDistance);
  t.Field("environment", &RunnerRoadData::environment);
  t.Field("environments", &RunnerRoadData::environments);
  t.Method("RenameSegments", &RunnerRoadData::RenameSegments);
});

}  // namespace RunnerBuilder
