// The fighters' detection and range sensors hear only body sensors, so the
// project's layer table lets their layer meet the layers body sensors sit on
// and nothing else: a sensor sweeping over fallen ragdolls, the floor or a
// stream of shots would cost a contact test and a report per pair every step
// for contacts that the sensor throws away.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/data/AssetDatabase.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/characters/CharacterTriggerController.h"
#include "tests/support/TestWorld.h"

namespace {

constexpr const char* kFighters[] = {"templates/endgame/PlayerFighter.json", "templates/endgame/MeleeEnemy.json",
                                     "templates/endgame/RangedEnemy.json"};

void CollectSensorLayers(const engine::SceneObject& object, std::set<int>& bodies, std::set<int>& sensors) {
  if (auto* sensor = object.GetComponent<CharacterTriggerController>())
    (sensor->triggerType == CharacterTriggerType::Body ? bodies : sensors).insert(object.layer());
  for (int i = 0; i < object.transform().childCount(); ++i)
    CollectSensorLayers(object.transform().GetChild(i)->sceneObject(), bodies, sensors);
}

TEST(ShippedSensorLayers, DetectionAndRangeSensorsMeetExactlyTheLayersOfBodySensors) {
  testing_support::TestWorld tw;
  engine::ProjectSettings* settings = engine::ProjectSettings::LoadAndNameLayers();
  ASSERT_NE(settings, nullptr);
  unsigned matrix[32];
  settings->Apply(matrix);
  std::set<int> bodies, sensors;
  for (const char* path : kFighters) {
    engine::SceneObject* fighter = engine::AssetDatabase::Get().LoadTemplate(path);
    ASSERT_NE(fighter, nullptr) << path;
    CollectSensorLayers(*fighter, bodies, sensors);
  }
  ASSERT_FALSE(bodies.empty());
  ASSERT_FALSE(sensors.empty());
  for (int sensor : sensors)
    for (int layer = 0; layer < static_cast<int>(settings->layers.size()); ++layer) {
      if (settings->layers[layer].empty()) continue;
      const bool collide = (matrix[sensor] >> layer) & 1u;
      EXPECT_EQ(collide, bodies.count(layer) == 1)
          << "sensor layer " << settings->layers[sensor] << " and layer " << settings->layers[layer];
    }
}

}  // namespace
