// The save manager in both of its locations: the first byte picks where the
// save text lives (the preference store's key or a file in the data folder),
// the rest is that text. The manager reads it (an unreadable text is kept
// aside), a saved value changes and is saved at once; what the manager
// stores must read back.
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "fuzz/support/FuzzFiles.h"
#include "game/save/BaseSaveManager.h"
#include "game/save/FileUtils.h"
#include "game/save/ISavedEntityListener.h"
#include "game/save/SaveData.h"
#include "game/save/SaveManager.h"
#include "game/save/SavedEntity.h"
#include "game/save/SavedEntityData.h"

namespace {

using Manager = EntitySaveSystem::BaseSaveManager<EntitySaveSystem::SaveData>;

// A saved component keeping one int, read with its current value as the default.
class Counter : public engine::Behaviour, public EntitySaveSystem::ISavedEntityListener {
 public:
  int value = 7;
  void Awake() override { Manager::AddListener(this); }
  void SaveState(EntitySaveSystem::SavedEntityData& data) override { data.SetValue("value", value); }
  void LoadSavedState(EntitySaveSystem::SavedEntityData& data) override { value = data.GetValue("value", value); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzz::Setup();
  fuzz::ClearFolder();
  const bool inFile = data[0] & 1;
  const std::string text = fuzz::Text(data + 1, size - 1);
  engine::PreferenceStore& prefs = engine::PreferenceStore::UseMemory();
  if (inFile) fuzz::Write("data/save_data.json", data + 1, size - 1);
  else prefs.SetString("save_data", text);

  engine::World world;
  auto* manager = engine::SceneObject::Create("Save")->AddComponent<EntitySaveSystem::SaveManager>();
  manager->saveLocation = inFile ? Manager::SaveLocation::PersistentDataPath : Manager::SaveLocation::Preferences;
  auto* entity = engine::SceneObject::Create("hero")->AddComponent<EntitySaveSystem::SavedEntity>();
  entity->id = "hero";
  auto* holder = world.CreateObject("counter", &entity->transform());
  auto* counter = holder->AddComponent<Counter>();
  world.Step(1.0f / 60.0f);
  counter->value += 1;
  Manager::SetDirty(counter, true);
  // The worker stores the text, then queues the news for the main thread:
  // waiting on the flight (not sleeping between frames) keeps each input
  // quick, and the frames after it take the news in as soon as it is queued.
  // A save still in flight after 5 s is one that never ends.
  if (!Manager::FinishPendingSaves(5.0)) std::abort();
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (manager->saving && std::chrono::steady_clock::now() < giveUp) {
    world.Step(1.0f / 60.0f);
    std::this_thread::yield();
  }
  if (manager->saving) std::abort();

  const std::string stored =
      inFile ? EntitySaveSystem::FileUtils::LoadFile("save_data.json") : prefs.GetString("save_data", "");
  try {
    if (!stored.empty()) (void)EntitySaveSystem::SaveData::FromText(stored);
  } catch (const std::runtime_error&) {
    std::abort();  // the manager stored a text it cannot read
  }
  return 0;
}
