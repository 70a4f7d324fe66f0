#pragma once
// The smallest saving scene: a save manager, saved entities and listeners
// that keep one int under a key of their own.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/save/BaseSaveManager.h"
#include "game/save/FileUtils.h"
#include "game/save/ISavedEntityListener.h"
#include "game/save/SaveData.h"
#include "game/save/SaveManager.h"
#include "game/save/SavedEntity.h"
#include "tests/support/TestWorld.h"

namespace save_test {

using EntitySaveSystem::BaseSaveManager;
using EntitySaveSystem::SaveData;
using EntitySaveSystem::SavedEntity;
using EntitySaveSystem::SavedEntityData;
using EntitySaveSystem::SaveManager;
using Manager = BaseSaveManager<SaveData>;
using Location = Manager::SaveLocation;

// Reads its value with the current one as the default, as saved components do.
class Counter : public engine::Behaviour, public EntitySaveSystem::ISavedEntityListener {
 public:
  std::string key = "value";
  int value = 0;
  int saves = 0;
  int loads = 0;

  void Awake() override { Manager::AddListener(this); }
  void Set(int v, bool saveNow = false) {
    value = v;
    Manager::SetDirty(this, saveNow);
  }
  void SaveState(SavedEntityData& data) override {
    ++saves;
    data.SetValue(key, value);
  }
  void LoadSavedState(SavedEntityData& data) override {
    ++loads;
    value = data.GetValue(key, value);
  }
};

class SaveScene : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  engine::LogCapture log;

  SaveManager* MakeManager(Location location = Location::Preferences) {
    auto* m = engine::SceneObject::Create("Save")->AddComponent<SaveManager>();
    m->saveLocation = location;
    m->logging = true;
    manager = m;
    return m;
  }
  SavedEntity* MakeEntity(const std::string& id, bool ignore = false) {
    auto* e = engine::SceneObject::Create(id)->AddComponent<SavedEntity>();
    e->id = id;
    e->ignore = ignore;
    return e;
  }
  Counter* MakeCounter(SavedEntity* entity, const std::string& key = "value", int value = 0) {
    // Inactive until set up, so that it registers (and reads) with its own key.
    auto* obj = tw.world.CreateObject(key, &entity->transform());
    obj->SetActive(false);
    auto* c = obj->AddComponent<Counter>();
    c->key = key;
    c->value = value;
    obj->SetActive(true);
    return c;
  }
  void StoreText(const std::string& text, Location location = Location::Preferences, const std::string& key = "save_data") {
    if (location == Location::Preferences) engine::PreferenceStore::Current().SetString(key, text);
    else tw.dataDir.Write(key + ".json", text);
  }
  std::string Stored(Location location = Location::Preferences, const std::string& key = "save_data") {
    if (location == Location::Preferences) return engine::PreferenceStore::Current().GetString(key, "");
    return EntitySaveSystem::FileUtils::LoadFile(key + ".json");
  }
  std::size_t SaveLines() const { return log.Count(engine::LogLevel::Info, "[SaveManager::SaveData] save_data"); }

  // Waits (in real time, no frames) for the worker to queue its result,
  // then runs the one pass that stores it.
  void FinishSave() {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (manager->taskController->pendingCount() == 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    ASSERT_GT(manager->taskController->pendingCount(), 0u) << "the worker never queued its result";
    tw.Step();
  }

  SaveManager* manager = nullptr;
};

}  // namespace save_test
