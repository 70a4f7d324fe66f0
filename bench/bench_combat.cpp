// The end game's logic per frame: fighters of both sides with health, body,
// detection and range sensors, animators playing the end-game fighter
// controller, state machines choosing to attack, melee and ranged attacks on
// the beat of their animation, and 200 homing bullets kept in flight.
// Target: at most 5 % of a 16.7 ms frame at 30 fighters; the growth from 10
// to 60 fighters is printed at the end (linear is 6x). Frames are timed in
// the CPU time of the stepping thread (the world steps on one thread), so
// that a machine shared with other work does not count that work in.
#include <benchmark/benchmark.h>

#include <ctime>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/data/AssetDatabase.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/characters/CharacterTriggerController.h"
#include "game/characters/FighterAnimationController.h"
#include "game/combat/AttackMeleeController.h"
#include "game/combat/AttackRangedController.h"
#include "game/combat/BulletController.h"
#include "game/combat/DamageableController.h"
#include "game/combat/EnemyFighterController.h"
#include "game/combat/FighterController.h"
#include "game/combat/ProjectileBulletSpawner.h"
#include "game/core/GameManager.h"

using namespace engine;

namespace {

constexpr int kCharacterLayer = 8;
constexpr int kSensorLayer = 14;
constexpr int kBullets = 200;
std::map<int, double> frameMs;
// The CPU time this thread has used, in ms.
double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
std::map<int, double> sensorsOnlyMs;

CharacterTriggerController* Sensor(World& world, SceneObject* owner, CharacterTriggerType type, float radius) {
  SceneObject* o = world.CreateObject("Sensor", &owner->transform());
  o->SetLayer(type == CharacterTriggerType::Body ? kCharacterLayer : kSensorLayer);
  auto* sphere = o->AddComponent<SphereCollider>();
  sphere->radius = radius;
  sphere->center = {0, 1, 0};
  sphere->isTrigger = true;
  auto* s = o->AddComponent<CharacterTriggerController>();
  s->triggerType = type;
  return s;
}

DamageableController* MakeFighter(World& world, const std::shared_ptr<AnimatorController>& controller,
                                  SceneObject* bullet, bool friendly, int index) {
  SceneObject* root = world.CreateObject(friendly ? "Friend" : "Enemy");
  root->SetActive(false);
  const float row = friendly ? -4.0f : 4.0f;
  root->transform().SetPosition({static_cast<float>(index) * 1.5f, 0, row});
  root->transform().SetRotation(Quaternion::Euler(0, friendly ? 0.0f : 180.0f, 0));
  auto* rb = root->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  rb->useGravity = false;
  SceneObject* model = world.CreateObject("Model", &root->transform());
  SceneObject* figure = world.CreateObject("Figure", &model->transform());
  figure->AddComponent<Animator>()->SetRuntimeAnimatorController(controller);
  auto* animation = figure->AddComponent<FighterAnimationController>();
  auto* health = root->AddComponent<DamageableController>();
  // Nobody dies: the frame stays a full fight for the whole measurement.
  health->health = 1 << 30;
  health->friendly = friendly;
  health->bodyTrigger = Sensor(world, root, CharacterTriggerType::Body, 0.5f);
  auto* fighter = root->AddComponent<FighterController>();
  fighter->animation = animation;
  fighter->detectTrigger = Sensor(world, root, CharacterTriggerType::Detect, 1);
  fighter->rangeTrigger = Sensor(world, root, CharacterTriggerType::Range, 1);
  fighter->detectRadius = 14;
  fighter->rangeRadius = 10;
  AttackController* attack = nullptr;
  if (index % 2 == 0) {
    attack = root->AddComponent<AttackMeleeController>();
  } else {
    auto* ranged = root->AddComponent<AttackRangedController>();
    auto* spawner = root->AddComponent<ProjectileBulletSpawner>();
    spawner->projectilePrefab = bullet->GetComponent<BulletController>();
    ranged->projectileSpawner = spawner;
    attack = ranged;
  }
  attack->rangeTrigger = fighter->rangeTrigger;
  attack->animationTrigger = "Attack";
  attack->faceTargetMaxAngle = 90;
  fighter->attack = attack;
  auto* character = root->AddComponent<EnemyFighterController>();
  character->character = &model->transform();
  character->animation = animation;
  root->SetActive(true);
  return health;
}

// With `logic` false only the bodies and sensors run (the physics contacts
// and the sensors' reports, nobody listening): the baseline that shows what
// the combat logic itself adds.
void RunEndGame(benchmark::State& state, bool logic) {
  Log::SetEcho(false);
  AssetDatabase::Get().SetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
  auto world = std::make_unique<World>();
  auto controller = AnimatorControllerLibrary::Load("EndGameFighter");
  world->CreateObject("Game")->AddComponent<GameManager>()->SetEndGameStarted(true);
  SceneObject* bullet = world->CreateObject("Bullet");
  bullet->SetActive(false);
  bullet->AddComponent<BulletController>()->speed = 2;
  const int fighters = static_cast<int>(state.range(0));
  std::vector<DamageableController*> targets;
  for (int i = 0; i < fighters; ++i) targets.push_back(MakeFighter(*world, controller, bullet, i % 2 == 0, i / 2));
  if (!logic)
    for (DamageableController* d : targets) {
      d->GetComponent<FighterController>()->RestoreDetectionAndRange();
      for (auto* b : d->sceneObject().GetComponents<Behaviour>())
        if (!dynamic_cast<Rigidbody*>(static_cast<Component*>(b)) && b != d) b->SetEnabled(false);
      d->GetComponentInChildren<Animator>()->SetEnabled(false);
    }
  // The bullets in flight beside the fighters' own: slow, at far targets.
  SceneObject* launcher = world->CreateObject("Launcher");
  launcher->transform().SetPosition({0, 1, -30});
  auto* spawner = launcher->AddComponent<ProjectileBulletSpawner>();
  spawner->projectilePrefab = bullet->GetComponent<BulletController>();
  std::vector<Ref<BulletController>> flying;
  const float dt = 1.0f / 60;
  world->Step(dt);
  double spent = 0;
  long frames = 0;
  for (auto _ : state) {
    std::erase_if(flying, [](const auto& b) { return !b; });
    while (logic && flying.size() < static_cast<std::size_t>(kBullets)) {
      auto* b = static_cast<BulletController*>(spawner->SpawnProjectile());
      b->Release({targets[flying.size() % targets.size()]}, 0);
      flying.emplace_back(b);
    }
    const double start = ThreadMs();
    world->Step(dt);
    spent += ThreadMs() - start;
    ++frames;
  }
  const double ms = spent / static_cast<double>(frames);
  (logic ? frameMs : sensorsOnlyMs)[fighters] = ms;
  state.counters["fighters"] = fighters;
  state.counters["bullets"] = logic ? kBullets : 0;
  state.counters["frame_ms"] = ms;
  state.counters["share_of_16.7ms_%"] = ms / 16.7 * 100;
  world.reset();
}
void BM_EndGameFrame(benchmark::State& state) { RunEndGame(state, true); }
void BM_EndGameSensorsOnly(benchmark::State& state) { RunEndGame(state, false); }
BENCHMARK(BM_EndGameFrame)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EndGameSensorsOnly)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (frameMs.count(30))
    std::printf("end game of 30 fighters and %d bullets: %.3f ms per frame, %.1f %% of 16.7 ms (target at most 5 %%)\n",
                kBullets, frameMs[30], frameMs[30] / 16.7 * 100);
  for (const auto& [n, ms] : frameMs)
    if (sensorsOnlyMs.count(n))
      std::printf("%d fighters: combat logic %.3f ms (%.1f %% of 16.7 ms) above bodies and sensors alone %.3f ms\n", n,
                  ms - sensorsOnlyMs[n], (ms - sensorsOnlyMs[n]) / 16.7 * 100, sensorsOnlyMs[n]);
  if (frameMs.count(10) && frameMs.count(60)) {
    std::printf("growth from 10 to 60 fighters: %.2fx for the whole frame (linear would be 6x)\n",
                frameMs[60] / frameMs[10]);
    if (sensorsOnlyMs.count(10) && sensorsOnlyMs.count(60))
      std::printf("growth from 10 to 60 fighters: %.2fx for the combat logic, %.2fx for bodies and sensors alone\n",
                  (frameMs[60] - sensorsOnlyMs[60]) / (frameMs[10] - sensorsOnlyMs[10]),
                  sensorsOnlyMs[60] / sensorsOnlyMs[10]);
  }
  return 0;
}
