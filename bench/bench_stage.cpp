// A stage of 400 tiles (a 20 x 20 floor whose first row is open) with 50 pay
// pads on the tiles beside the open ones: the load behind the overlay (the
// old stage unloaded, the new one spawned, the save refreshed, the walls'
// first probe), and the frame's logic while the player stands on a pad and
// pays. The per-frame figure is printed as a share of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/arcade/InteractionActor.h"
#include "game/arcade/InteractionTrigger.h"
#include "game/arcade/StageController.h"
#include "game/arcade/StageData.h"
#include "game/arcade/StageManager.h"
#include "game/arcade/TileCollisionController.h"
#include "game/arcade/TileController.h"
#include "game/arcade/TileUnlockInteractionTrigger.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/idle/CurrencyController.h"
#include "game/idle/CurrencyData.h"
#include "game/idle/IdleManager.h"
#include "game/save/SaveManager.h"
#include "game/save/SavedEntity.h"

using namespace engine;

namespace {

constexpr int kSide = 20;
constexpr int kPads = 50;
constexpr float kCell = 4;
constexpr int kTileLayer = 6;
constexpr int kWallLayer = 12;
constexpr double kFrameMs = 1000.0 / 60.0;

// A staged child (templates are built outside the scene).
SceneObject* StagedChild(SceneObject& parent, const std::string& name) {
  SceneObject* child = World::CreateStagedObject(name).release();
  World::AddStagedChild(parent, std::unique_ptr<SceneObject>(child));
  return child;
}

struct StageScene {
  IdleFramework::CurrencyData coinsData;
  StageData stageData;
  GameData gameData;
  std::unique_ptr<SceneObject> stageTemplate;
  World world;
  StageManager* stages = nullptr;
  IdleFramework::CurrencyController* coins = nullptr;
  Transform* player = nullptr;

  StageScene() {
    Log::SetEcho(false);
    PreferenceStore::UseMemory();
    coinsData.id = "coins";
    BuildTemplate();
    stageData.stageTemplate = stageTemplate->GetComponent<StageController>();
    gameData.stages = {&stageData};

    world.BeginBatch();
    SceneObject::Create("Save")->AddComponent<EntitySaveSystem::SaveManager>();
    SceneObject* economy = SceneObject::Create("Economy");
    economy->AddComponent<EntitySaveSystem::SavedEntity>()->id = "economy";
    coins = world.CreateObject("Coins", &economy->transform())->AddComponent<IdleFramework::CurrencyController>();
    coins->id = "coins";
    coins->prefix = "coins";
    coins->currencyData = &coinsData;
    coins->amount = 1e9f;
    economy->AddComponent<IdleFramework::IdleManager>()->currencies = {coins};
    SceneObject::Create("Game")->AddComponent<GameManager>()->gameData = &gameData;
    SceneObject* manager = SceneObject::Create("Stages");
    manager->SetActive(false);
    manager->AddComponent<EntitySaveSystem::SavedEntity>()->id = "stages";
    stages = manager->AddComponent<StageManager>();
    stages->fadeDuration = 0;
    manager->SetActive(true);

    SceneObject* p = SceneObject::Create("Player");
    p->transform().SetPosition(Vector3(0, 0.5f, -100));
    auto* body = p->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    p->AddComponent<BoxCollider>()->size = Vector3(0.6f, 1, 0.6f);
    p->AddComponent<InteractionActor>()->actorType = InteractionActorType::Player;
    player = &p->transform();
    world.EndBatch();
    StepUntilStarted();
  }

  void BuildTemplate() {
    stageTemplate = World::CreateStagedObject("Stage");
    SceneObject* root = stageTemplate.get();
    root->AddComponent<EntitySaveSystem::SavedEntity>()->id = "stage";
    root->AddComponent<StageController>();
    int pads = 0;
    for (int row = 0; row < kSide; ++row) {
      for (int col = 0; col < kSide; ++col) {
        const std::string name = std::to_string(row) + "-" + std::to_string(col);
        SceneObject* t = StagedChild(*root, "Tile " + name);
        t->transform().SetLocalPosition(Vector3(col * kCell, 0, row * kCell));
        t->SetLayer(kTileLayer);
        auto* area = t->AddComponent<BoxCollider>();
        area->isTrigger = true;
        area->size = Vector3(kCell, 0.2f, kCell);
        SceneObject* floor = StagedChild(*t, "Floor");
        auto* tile = t->AddComponent<TileController>();
        tile->prefix = "tile-" + name;
        tile->unlocked = row == 0;
        tile->unlockedState = &floor->transform();
        floor->SetActive(row == 0);
        auto* collision = t->AddComponent<TileCollisionController>();
        collision->tile = tile;
        const Vector3 sides[4] = {Vector3(0, 0, kCell), Vector3(kCell, 0, 0), Vector3(0, 0, -kCell), Vector3(-kCell, 0, 0)};
        for (int d = 0; d < 4; ++d) {
          SceneObject* wall = StagedChild(*floor, "Wall " + std::to_string(d));
          wall->SetLayer(kWallLayer);
          wall->transform().SetLocalPosition(sides[d]);
          auto* box = wall->AddComponent<BoxCollider>();
          box->size = Vector3(kCell, 2, kCell);
          box->center = Vector3(0, 1, 0);
          collision->colliders[static_cast<std::size_t>(d)] = box;
        }
        // The pads: the locked tiles next to the open row, then the next rows.
        if (row >= 1 && pads < kPads) {
          ++pads;
          SceneObject* pad = StagedChild(*t, "Pad");
          auto* trigger = pad->AddComponent<BoxCollider>();
          trigger->isTrigger = true;
          trigger->size = Vector3(kCell + 0.6f, 1.2f, kCell + 0.6f);
          trigger->center = Vector3(0, 0.6f, 0);
          auto* pay = pad->AddComponent<TileUnlockInteractionTrigger>();
          pay->unlockCost.currencyData = &coinsData;
          pay->unlockCost.value = 1e9f;
          pad->AddComponent<InteractionTrigger>()->controller = pay;
        }
      }
    }
  }

  void StepUntilStarted() {
    for (int i = 0; i < 600 && stages->State() != StageManagerState::Started; ++i) world.Step(1.0f / 60.0f);
  }
};

// One change of stage: the old 400 tiles go, the new ones come in behind
// the overlay and the walls settle (the overlay's fades themselves take no
// time here).
void BM_StageLoad(benchmark::State& state) {
  StageScene scene;
  int frames = 0, loads = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    scene.stages->LoadStage(0);
    while (scene.stages->State() != StageManagerState::Started) {
      scene.world.Step(1.0f / 60.0f);
      ++frames;
    }
    // The walls probe in the stage's first frame after it is shown.
    scene.world.Step(1.0f / 60.0f);
    ++frames;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    ++loads;
  }
  state.counters["frames_per_load"] = static_cast<double>(frames) / loads;
  state.counters["tiles"] = kSide * kSide;
  state.counters["pads"] = kPads;
}
BENCHMARK(BM_StageLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The frame while paying: the player stands on a pad next to the open row,
// which pays a growing portion every step, among 400 tiles and 50 pads.
void BM_FrameWhilePaying(benchmark::State& state) {
  StageScene scene;
  // On the edge of the first locked row, inside its pad's reach.
  scene.player->SetPosition(Vector3(0, 0.5f, 0.5f * kCell + 0.2f));
  for (int i = 0; i < 240; ++i) scene.world.Step(1.0f / 60.0f);  // the ramp up to a step a frame
  const float before = scene.coins->Amount();
  double seconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    scene.world.Step(1.0f / 60.0f);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double frameMs = 1000.0 * seconds / static_cast<double>(state.iterations());
  state.counters["paid_per_frame"] = (before - scene.coins->Amount()) / static_cast<double>(state.iterations());
  state.counters["frame_ms"] = frameMs;
  state.counters["pct_of_16.7ms"] = 100.0 * frameMs / kFrameMs;
}
BENCHMARK(BM_FrameWhilePaying)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
