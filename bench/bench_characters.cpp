// Frame cost of a crowd of posed characters: each a model of 10 parts whose
// walk and run clips move every part, switching between the two now and then
// (so cross-fades run all the time); then the same crowd with each
// character's state machine and sensors. The frame should grow linearly with
// the number of characters; 200 should cost at most 2 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/LoadError.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Spawner.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/characters/AICharacterController.h"
#include "game/characters/CharacterTriggerController.h"
#include "game/characters/RagdollController.h"

using namespace engine;

namespace {

const char* kParts[] = {"Hips", "Hips/Torso", "Hips/Torso/Head", "Hips/Torso/ArmL", "Hips/Torso/ArmL/HandL",
                        "Hips/Torso/ArmR", "Hips/Torso/ArmR/HandR", "Hips/LegL", "Hips/LegR", "Hips/LegR/FootR"};

// A clip of `length` seconds swinging every part by `swing` degrees.
std::string Clip(const std::string& name, float length, int swing) {
  std::string curves;
  for (const char* part : kParts) {
    if (!curves.empty()) curves += ",";
    curves += std::string(R"({"path": ")") + part + R"(", "property": "rotation", "keys": [[0, [)" +
              std::to_string(swing) + ", 0, 0]], [" + std::to_string(length / 2) + ", [-" + std::to_string(swing) +
              ", 0, 5]], [" + std::to_string(length) + ", [" + std::to_string(swing) + ", 0, 0]]]}";
  }
  curves += R"(, {"path": "Hips", "property": "position", "keys": [[0, [0, 1, 0]], [)" + std::to_string(length / 2) +
            R"(, [0, 1.05, 0]], [)" + std::to_string(length) + R"(, [0, 1, 0]]]})";
  return R"({"name": ")" + name + R"(", "length": )" + std::to_string(length) + R"(, "loop": true, "curves": [)" + curves + "]}";
}

std::string WriteController() {
  const auto dir = std::filesystem::temp_directory_path() / "bench_characters_assets";
  std::filesystem::create_directories(dir / "controllers");
  std::ofstream(dir / "controllers" / "Crowd.json")
      << R"({"parameters": [{"name": "Speed", "type": "Float"}], "clips": [)" << Clip("Walk", 0.8f, 30) << ","
      << Clip("Run", 0.6f, 50) << R"(], "defaultState": "Walk", "states": [
        {"name": "Walk", "clip": "Walk", "transitions": [{"to": "Run", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.5}], "duration": 0.15}]},
        {"name": "Run", "clip": "Run", "speedParameter": "Speed", "transitions": [{"to": "Walk", "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.5}], "duration": 0.15}]}]})";
  return dir.string();
}

SceneObject* MakeCharacter(World& world, const std::shared_ptr<AnimatorController>& controller) {
  SceneObject* root = world.CreateObject("Character");
  for (const char* path : kParts) {
    std::string p = path;
    const auto slash = p.rfind('/');
    Transform* parent = slash == std::string::npos ? &root->transform() : root->transform().Find(p.substr(0, slash));
    SceneObject* part = world.CreateObject(slash == std::string::npos ? p : p.substr(slash + 1));
    part->transform().SetParent(parent, false);
    part->transform().SetLocalPosition(Vector3(0, 0.3f, 0));
  }
  auto* animator = root->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController(controller);
  return root;
}

// The crowd both benchmarks measure: `count` posed characters in rows of 20,
// `spacing` apart, each given more by `equip` (while its root is inactive,
// so that everything wakes together) when there is one.
struct Crowd {
  std::unique_ptr<World> world;
  std::vector<Animator*> animators;
  int frame = 0;

  Crowd(int count, float spacing, const std::function<void(SceneObject&, Animator&)>& equip) {
    Log::SetEcho(false);
    AssetDatabase::Get().SetRoot(WriteController());
    AnimatorControllerLibrary::Clear();
    auto controller = AnimatorControllerLibrary::Load("Crowd");
    world = std::make_unique<World>();
    for (int i = 0; i < count; ++i) {
      SceneObject* root = MakeCharacter(*world, controller);
      root->transform().SetPosition(
          Vector3(spacing * static_cast<float>(i % 20), 0, spacing * static_cast<float>(i / 20)));
      auto* animator = root->GetComponent<Animator>();
      animators.push_back(animator);
      if (!equip) continue;
      root->SetActive(false);
      equip(*root, *animator);
      root->SetActive(true);
    }
    world->Step(kFrame);
  }
  ~Crowd() { world.reset(); }

  // Every character changes pace about once a second, at its own moment.
  void Frame() {
    ++frame;
    for (int i = frame % 60; i < static_cast<int>(animators.size()); i += 60)
      animators[static_cast<std::size_t>(i)]->SetFloat("Speed", (frame / 60 + i) % 2 ? 1.2f : 0.2f);
    world->Step(kFrame);
  }

  static constexpr float kFrame = 1.0f / 60;
};

void CountPerCharacter(benchmark::State& state, int count) {
  state.SetComplexityN(count);
  state.counters["characters"] = count;
  state.counters["seconds_per_character"] = benchmark::Counter(static_cast<double>(count),
                                                          benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}

void BM_PosedCharactersFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Crowd crowd(count, 1.0f, nullptr);
  for (auto _ : state) crowd.Frame();
  CountPerCharacter(state, count);
}
BENCHMARK(BM_PosedCharactersFrame)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

// The characters' own logic on top of the poses: an AI character choosing
// its state every frame (from its pace, so states change about once a
// second), a body sensor and a detection sensor each, seeing a few neighbours.
class PacedWalk : public AICharacterBaseState {};
class PacedRun : public AICharacterBaseState {};

class PacedCharacter : public AICharacterController {
 public:
  Animator* animator = nullptr;

 protected:
  void NextState() override {
    if (animator->GetFloat("Speed") > 0.5f) ChangeState<PacedRun>();
    else ChangeState<PacedWalk>();
  }
};

// As in content: detection and range sensors on the "Sensor" layer, which
// ignores itself, and bodies on the character's layer.
constexpr int kEnemyLayer = 8;
constexpr int kSensorLayer = 14;

void Sensor(SceneObject& owner, CharacterTriggerType type, float radius) {
  SceneObject* o = SceneObject::Create(type == CharacterTriggerType::Body ? "Body" : "Detect");
  o->SetLayer(type == CharacterTriggerType::Body ? kEnemyLayer : kSensorLayer);
  o->transform().SetParent(&owner.transform(), false);
  o->AddComponent<Rigidbody>()->isKinematic = true;
  auto* sphere = o->AddComponent<SphereCollider>();
  sphere->radius = radius;
  sphere->isTrigger = true;
  sphere->SetEnabled(false);
  sphere->SetEnabled(true);
  o->AddComponent<CharacterTriggerController>()->triggerType = type;
}

void BM_CharactersWithSensorsFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  long long reports = 0;
  // Two units apart: a detection radius of 3 holds the nearest eight or so.
  Crowd crowd(count, 2.0f, [&reports](SceneObject& root, Animator& animator) {
    Physics::IgnoreLayerCollision(kSensorLayer, kSensorLayer);
    root.AddComponent<PacedCharacter>()->animator = &animator;
    Sensor(root, CharacterTriggerType::Body, 0.5f);
    Sensor(root, CharacterTriggerType::Detect, 3.0f);
    for (auto* sensor : root.GetComponentsInChildren<CharacterTriggerController>(true))
      if (sensor->triggerType == CharacterTriggerType::Detect)
        sensor->OnTrigger.Add([&reports](Object*, const CharacterTriggerEventArgs&) { ++reports; });
  });
  reports = 0;
  for (auto _ : state) crowd.Frame();
  CountPerCharacter(state, count);
  state.counters["sensor_reports_per_frame"] =
      benchmark::Counter(static_cast<double>(reports), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CharactersWithSensorsFrame)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

// Physics step cost of falling figures: 20 copies of the shipped figure (ten
// jointed bodies each) switched to ragdoll by their RagdollController, on a
// ground plane, side by side so that some tangle with their neighbours.
void BM_RagdollsPhysicsStep(benchmark::State& state) {
  Log::SetEcho(false);
  AssetDatabase::Get().SetRoot(Application::assetsPath());
  ProjectSettings::LoadAndNameLayers();  // content names layers, as the program does
  AnimatorControllerLibrary::Clear();
  auto world = std::make_unique<World>();
  LoadErrors errors;
  auto figure = SceneLoader::LoadTemplate("templates/characters/Figure.json", errors);
  if (!figure) {
    state.SkipWithError("the figure template did not load");
    return;
  }
  SceneObject* ground = world->CreateObject("Ground");
  ground->AddComponent<BoxCollider>()->size = Vector3(100, 1, 100);
  ground->transform().SetPosition(Vector3(0, -0.5f, 0));
  const int count = static_cast<int>(state.range(0));
  std::size_t bodies = 0;
  for (int i = 0; i < count; ++i) {
    SceneObject* copy = Spawn(*figure, Vector3(0.8f * static_cast<float>(i % 5), 0, 0.8f * static_cast<float>(i / 5)),
                              Quaternion::Euler(0, 37.0f * static_cast<float>(i), 0));
    copy->GetComponent<Animator>()->SetEnabled(false);
    auto* ragdoll = copy->AddComponent<RagdollController>();
    ragdoll->ToggleRagdoll(true);
    bodies += ragdoll->rigidbodies.size();
  }
  if (bodies == 0) {
    state.SkipWithError("the figure has no ragdoll bodies");
    return;
  }
  PhysicsWorld& physics = world->System<PhysicsWorld>();
  const float step = world->time().fixedDeltaTime;
  for (auto _ : state) physics.PhysicsStep(step);
  state.counters["ragdolls"] = count;
  state.counters["bodies"] = static_cast<double>(bodies);
  world.reset();
}
BENCHMARK(BM_RagdollsPhysicsStep)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
