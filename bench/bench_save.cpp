// One save of a large tree (10,000 entities, 4 keys each), in both places a
// save can live (the preference store, as the shipped game does, and its
// own file): what the main thread pays (listeners writing, hand-off, taking
// in the result) against what the worker pays (making the text, and all of
// its part: the text and storing it), and how long the text takes to load.
// The main thread's share should stay within a fifth of the worker's in both.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/save/BaseSaveManager.h"
#include "game/save/ISavedEntityListener.h"
#include "game/save/SaveData.h"
#include "game/save/SaveManager.h"
#include "game/save/SavedEntity.h"

using namespace EntitySaveSystem;

namespace {

constexpr int kEntities = 10000;

class FourKeys : public engine::Behaviour, public ISavedEntityListener {
 public:
  float amount = 12.5f;
  float xp = 0.1f;
  int level = 3;
  bool unlocked = true;
  void Awake() override { BaseSaveManager<SaveData>::AddListener(this); }
  void SaveState(SavedEntityData& d) override {
    d.SetValue("coins_amount", amount);
    d.SetValue("player_xp", xp);
    d.SetValue("player_level", level);
    d.SetValue("unlocked", unlocked);
  }
  void LoadSavedState(SavedEntityData& d) override {
    amount = d.GetValue("coins_amount", amount);
    xp = d.GetValue("player_xp", xp);
    level = d.GetValue("player_level", level);
    unlocked = d.GetValue("unlocked", unlocked);
  }
};

// A folder of this run's own, so that two runs at once never share files.
std::string FreshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "bench-save-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder: " + pattern);
  return pattern;
}

struct BigScene {
  std::string dir = FreshFolder();
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  SaveManager* manager;
  std::vector<FourKeys*> listeners;

  BigScene() {
    engine::Log::SetEcho(false);
    engine::Application::SetPersistentDataPath(dir);
    engine::PreferenceStore::UseFile(dir + "/preferences.json");
    manager = engine::SceneObject::Create("Save")->AddComponent<SaveManager>();
    for (int i = 0; i < kEntities; ++i) {
      auto* obj = engine::SceneObject::Create("e");
      auto* e = obj->AddComponent<SavedEntity>();
      e->RegenerateId();
      listeners.push_back(obj->AddComponent<FourKeys>());
      listeners.back()->level = i;
      listeners.back()->amount = static_cast<float>(i) * 1.37f;
    }
    world->Step(1.0f / 60);
  }
  ~BigScene() {
    // The world's last saves are written before the folder goes.
    world.reset();
    BaseSaveManager<SaveData>::FinishPendingSaves(30);
    engine::PreferenceStore::UseMemory();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void MarkAll() {
    for (auto* l : listeners) BaseSaveManager<SaveData>::SetDirty(l, false);
  }
  void WaitQueued() {
    while (manager->taskController->pendingCount() == 0) std::this_thread::yield();
  }
};

BigScene& Scene() {
  static BigScene scene;
  return scene;
}

// Arg 0: the preference store; 1: the save file.
void BM_SaveMainThread(benchmark::State& state) {
  BigScene& s = Scene();
  s.manager->saveLocation = state.range(0) == 0 ? SaveManager::SaveLocation::Preferences
                                                : SaveManager::SaveLocation::PersistentDataPath;
  double collect = 0, store = 0, text = 0, worker = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.MarkAll();
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    BaseSaveManager<SaveData>::SetDirty(s.listeners[0], true);  // listeners write, worker starts
    auto t1 = std::chrono::steady_clock::now();
    state.PauseTiming();
    s.WaitQueued();
    // The worker's whole part of this save, from its start to its news
    // being queued: the text, and storing it (the file's safe replace, or
    // the text put into the preference store).
    auto queued = std::chrono::steady_clock::now();
    state.ResumeTiming();
    auto t2 = std::chrono::steady_clock::now();
    s.manager->taskController->Update();  // the pass that takes in the stored text
    auto t3 = std::chrono::steady_clock::now();
    // The worker's part to compare with, made from the same tree right here.
    state.PauseTiming();
    auto t4 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(s.manager->savedData->ToText());
    auto t5 = std::chrono::steady_clock::now();
    state.ResumeTiming();
    collect += std::chrono::duration<double, std::milli>(t1 - t0).count();
    store += std::chrono::duration<double, std::milli>(t3 - t2).count();
    text += std::chrono::duration<double, std::milli>(t5 - t4).count();
    worker += std::chrono::duration<double, std::milli>(queued - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["collect_ms"] = collect / n;
  state.counters["store_ms"] = store / n;
  state.counters["worker_text_ms"] = text / n;
  state.counters["worker_ms"] = worker / n;
  // Target: at most 0.2. Against the text alone (made again here, on the
  // main thread) and against the worker's whole time for the same save.
  state.counters["main_share"] = text > 0 ? (collect + store) / text : 0;
  state.counters["main_share_of_worker"] = worker > 0 ? (collect + store) / worker : 0;
}
BENCHMARK(BM_SaveMainThread)->ArgName("file")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MakeTextOnWorker(benchmark::State& state) {
  const SaveData& tree = *Scene().manager->savedData;
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = tree.ToText();
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["text_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MakeTextOnWorker)->Unit(benchmark::kMillisecond);

void BM_LoadText(benchmark::State& state) {
  const std::string text = Scene().manager->savedData->ToText();
  for (auto _ : state) benchmark::DoNotOptimize(SaveData::FromText(text));
}
BENCHMARK(BM_LoadText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
