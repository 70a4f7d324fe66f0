#include "game/save/BaseSaveManager.h"

#include <condition_variable>
#include <exception>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/data/Reflect.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/StorageTime.h"
#include "game/save/FileUtils.h"
#include "game/save/SaveData.h"

namespace EntitySaveSystem {

// One save's hand-off: the worker says when it no longer reads the tree
// (`done`) and when it no longer touches the save file (`settled`).
template <class TSavedData>
struct BaseSaveManager<TSavedData>::Flight {
  std::mutex mutex;
  std::condition_variable changed;
  bool done = false;
  bool settled = false;

  void Mark(bool Flight::*flag) {
    {
      std::lock_guard lock(mutex);
      this->*flag = true;
    }
    changed.notify_all();
  }
};

template <class TSavedData>
BaseSaveManager<TSavedData>::BaseSaveManager() = default;

template <class TSavedData>
BaseSaveManager<TSavedData>::~BaseSaveManager() {
  // The worker holds everything it touches, so it may finish on its own.
  if (worker_.joinable()) worker_.detach();
}

// --- Static operations ---

template <class TSavedData>
bool BaseSaveManager<TSavedData>::TryGetSavedEntity(engine::Component* component, BaseSavedEntity<TSavedData>*& savedEntity) {
  savedEntity = nullptr;
  if (!component || !dynamic_cast<ISavedEntityListener*>(component)) return false;
  savedEntity = component->GetComponentInParent<BaseSavedEntity<TSavedData>>(true);
  return savedEntity != nullptr;
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::AddListener(engine::Component* component) {
  BaseSavedEntity<TSavedData>* entity = nullptr;
  if (TryGetSavedEntity(component, entity)) entity->AddListener(dynamic_cast<ISavedEntityListener*>(component));
}

namespace {

template <class M, class E>
M* ManagerOf(E* entity, const char* operation) {
  M* manager = entity->SaveManager();
  if (!manager)
    engine::Log::Error(std::string("[SaveManager] ") + operation + ": saved entity '" + entity->id + "' on '" +
                       entity->sceneObject().Path() + "' has no save manager in the loaded scenes");
  return manager;
}

}  // namespace

template <class TSavedData>
void BaseSaveManager<TSavedData>::SetDirty(engine::Component* component, bool saveNow) {
  BaseSavedEntity<TSavedData>* entity = nullptr;
  if (!TryGetSavedEntity(component, entity)) return;
  entity->SetDirty(true);
  auto* manager = ManagerOf<BaseSaveManager>(entity, "SetDirty");
  if (!manager) return;
  manager->SetDirty();
  if (saveNow) manager->SaveData();
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::ResetData(engine::Component* component, bool saveNow) {
  BaseSavedEntity<TSavedData>* entity = nullptr;
  if (!TryGetSavedEntity(component, entity)) return;
  entity->SetDirty(true);
  auto* manager = ManagerOf<BaseSaveManager>(entity, "ResetData");
  if (!manager) return;
  manager->ResetData();
  if (saveNow) manager->SaveData();
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::Refresh(engine::Component* component) {
  BaseSavedEntity<TSavedData>* entity = nullptr;
  if (!TryGetSavedEntity(component, entity)) return;
  if (auto* manager = ManagerOf<BaseSaveManager>(entity, "Refresh")) manager->Refresh();
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::CollectDirty(engine::Component* component) {
  BaseSavedEntity<TSavedData>* entity = nullptr;
  if (!TryGetSavedEntity(component, entity)) return;
  if (auto* manager = ManagerOf<BaseSaveManager>(entity, "CollectDirty")) manager->CollectDirty();
}

// --- Life cycle ---

template <class TSavedData>
void BaseSaveManager<TSavedData>::Awake() {
  taskController = GetComponent<TaskController>();
  if (!taskController) taskController = AddComponent<TaskController>();
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::Start() {
  if (autoLoad) LoadData();
  StartRoutine(PeriodicSave());
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::OnDestroy() {
  if (worker_.joinable()) worker_.detach();
}

template <class TSavedData>
engine::Routine BaseSaveManager<TSavedData>::PeriodicSave() {
  while (true) {
    if (init && savingEnabled && !saving && isDirty) SaveData();
    co_await engine::WaitForSeconds{2.0f};
  }
}

// --- Loading ---

template <class TSavedData>
void BaseSaveManager<TSavedData>::LoadData() {
  engine::StorageTime::Scope timed;
  if (!loadingEnabled) return;
  // The worker may still be renaming its text into place; reading (or keeping
  // aside) the file meanwhile could pick the wrong one.
  WaitForFlight(true);
  std::string text;
  std::string readProblem;
  if (saveLocation == SaveLocation::PersistentDataPath) {
    try {
      text = FileUtils::LoadFile(saveKey + ".json");
    } catch (const std::exception& e) {
      readProblem = e.what();
    }
  } else if (saveLocation == SaveLocation::Preferences) {
    text = engine::PreferenceStore::Current().GetString(saveKey, "");
  }
  Log("[SaveManager::LoadData] " + saveKey);

  std::shared_ptr<TSavedData> data;
  if (readProblem.empty()) {
    try {
      data = Deserialize(text);
    } catch (const std::exception& e) {
      readProblem = e.what();
    }
  }
  if (!readProblem.empty()) {
    // Progress of this session must still be saved, but never over the
    // player's old text: that goes aside first.
    const std::string keptAt = KeepUnreadable(text);
    engine::Log::Error("[SaveManager::LoadData] " + saveKey + ": the save text cannot be read (" + readProblem + "); " +
                       keptAt + "; starting from empty records");
    data = nullptr;
  }
  Init(false);
  FixData(data);
  OnLoadData(data);
  savedData = data;
}

template <class TSavedData>
std::string BaseSaveManager<TSavedData>::KeepUnreadable(const std::string& text) {
  // An earlier kept copy is never overwritten: the first free name is used.
  auto candidate = [](const std::string& base, int n) { return n == 0 ? base : base + "." + std::to_string(n); };
  if (saveLocation == SaveLocation::PersistentDataPath) {
    const std::string fileName = saveKey + ".json";
    const std::string base = fileName + ".unreadable";
    int n = 0;
    while (FileUtils::FileExists(candidate(base, n))) ++n;
    std::error_code ec;
    std::filesystem::rename(FileUtils::GetLocalFilePath(fileName), FileUtils::GetLocalFilePath(candidate(base, n)), ec);
    if (!ec) return "it was kept as '" + FileUtils::GetLocalFilePath(candidate(base, n)) + "'";
    // Nothing may replace a text that could not be kept.
    savingEnabled = false;
    return "it could not be kept aside (" + ec.message() + "), so saving is off for this session";
  }
  if (saveLocation == SaveLocation::Preferences) {
    engine::PreferenceStore& prefs = engine::PreferenceStore::Current();
    const std::string base = saveKey + ".unreadable";
    int n = 0;
    while (prefs.HasKey(candidate(base, n))) ++n;
    prefs.SetString(candidate(base, n), text);
    if (prefs.GetString(candidate(base, n), "") == text) return "it was kept under the preference key '" + candidate(base, n) + "'";
    savingEnabled = false;
    return "it could not be kept aside, so saving is off for this session";
  }
  return "it was not kept";
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::Init(bool refresh) {
  if (!init || refresh) {
    init = true;
    OnInit();
  }
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::FixData(std::shared_ptr<TSavedData>& data) {
  if (!data) data = std::make_shared<TSavedData>();
  OnFixData(data);
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::ResetData() {
  engine::StorageTime::Scope timed;
  WaitForFlight(false);
  Init(false);
  OnResetData(savedData);
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::CollectDirty() {
  engine::StorageTime::Scope timed;
  // Nothing marked since the last save: every record already holds its
  // listeners' values.
  if (!isDirty || !init) return;
  WaitForFlight(false);
  FixData(savedData);
  OnSaveData(savedData);
  // The records changed; the next periodic save stores them.
  isDirty = true;
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::Refresh() {
  engine::StorageTime::Scope timed;
  WaitForFlight(false);
  // A re-delivery hands every listener its record: changes not yet saved
  // would be reverted to the last save's values.
  CollectDirty();
  Init(true);
  OnFixData(savedData);
  OnLoadData(savedData);
}

// --- Saving ---

template <class TSavedData>
std::string BaseSaveManager<TSavedData>::Serialize(const TSavedData* o) {
  if (!o) return "{}";
  return o->ToText();
}

template <class TSavedData>
std::shared_ptr<TSavedData> BaseSaveManager<TSavedData>::Deserialize(const std::string& o) {
  if (o.empty()) return nullptr;
  return TSavedData::FromText(o);
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::WaitForFlight(bool untilSettled) {
  if (!flight_) return;
  std::unique_lock lock(flight_->mutex);
  flight_->changed.wait(lock, [&] { return untilSettled ? flight_->settled : flight_->done; });
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::SaveData() {
  engine::StorageTime::Scope timed;
  if (!savingEnabled || saving) return;
  if (!taskController) {
    engine::Log::Error("[SaveManager::SaveData] " + saveKey + ": the task controller is gone; nothing can be stored");
    return;
  }
  isDirty = false;
  saving = true;
  Init(false);
  FixData(savedData);
  OnSaveData(savedData);

  // The previous worker queued its result before `saving` cleared, so it is
  // at most finishing its last line.
  if (worker_.joinable()) worker_.join();
  auto flight = std::make_shared<Flight>();
  flight_ = flight;
  // The worker owns what it touches: the tree (the main thread leaves it
  // alone until `done`), the queue and the hand-off, never the manager.
  std::shared_ptr<const TSavedData> tree = savedData;
  std::shared_ptr<TaskController::Tasks> tasks = taskController->tasks();
  engine::Ref<BaseSaveManager> self(this);
  const std::string fileName = saveLocation == SaveLocation::PersistentDataPath ? saveKey + ".json" : std::string();
  // A text for the preference store lands only in the store this save began
  // with (tests switch stores between scenes).
  const bool toPreferences = saveLocation == SaveLocation::Preferences;
  const std::string preferenceKey = saveKey;
  const std::uint64_t generation = toPreferences ? engine::PreferenceStore::Current().generation() : 0;
  worker_ = TaskController::RunOnBackground([tree = std::move(tree), tasks, flight, self, fileName, toPreferences,
                                             preferenceKey, generation]() mutable {
    std::string json, problem;
    try {
      json = Serialize(tree.get());
    } catch (const std::exception& e) {
      problem = e.what();
    } catch (...) {
      problem = "unknown failure";
    }
    tree.reset();
    flight->Mark(&Flight::done);
    // The whole store runs here, so the main thread only hears that it is
    // over: for a file the safe replace (temporary file flushed, renamed
    // over the target, folder flushed); for the preference store the text
    // goes in, and the store's own writer puts its file in place the same
    // safe way. No other save starts before that news is taken on the main
    // thread, so two saves never race for the file. A failure here leaves
    // the whole write (and its error and retries) to the main thread.
    bool stored = false;
    if (problem.empty() && !fileName.empty()) {
      try {
        FileUtils::CommitTemporary(FileUtils::WriteTemporary(fileName, json), fileName);
        stored = true;
      } catch (const std::exception&) {
        stored = false;
      }
    } else if (problem.empty() && toPreferences) {
      stored = engine::PreferenceStore::Current().SetStringIn(generation, preferenceKey, json);
    }
    flight->Mark(&Flight::settled);
    if (stored) {
      json = std::string();  // freed here, not on the main thread
      tasks->Push([self] {
        if (auto* manager = self.get()) manager->StoreText(nullptr);
      }, 0);
    } else if (problem.empty()) {
      tasks->Push([self, json = std::move(json)] {
        if (auto* manager = self.get()) manager->StoreText(&json);
      }, 0);
    } else {
      tasks->Push([self, problem] {
        auto* manager = self.get();
        if (!manager) return;
        engine::Log::Error("[SaveManager::SaveData] " + manager->saveKey + ": " + problem + "; nothing was stored, the next check tries again");
        manager->saving = false;
        manager->isDirty = true;
      }, 0);
    }
  });
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::StoreText(const std::string* json) {
  engine::StorageTime::Scope timed;
  Log("[SaveManager::SaveData] " + saveKey);
  try {
    if (!json) {
      // The worker has already put the text in place.
    } else if (saveLocation == SaveLocation::PersistentDataPath) {
      FileUtils::SaveToFile(saveKey + ".json", *json, false);
    } else if (saveLocation == SaveLocation::Preferences) {
      engine::PreferenceStore& prefs = engine::PreferenceStore::Current();
      prefs.SetString(saveKey, *json);
      if (prefs.GetString(saveKey, "") != *json) throw std::runtime_error("the preference store refused the text");
    }
  } catch (const std::exception& e) {
    // Retried every pass until it works; one line per save is enough.
    if (!writeFailureLogged_) {
      engine::Log::Error("[SaveManager::SaveData] " + saveKey + ": " + e.what() + "; retrying every frame");
      writeFailureLogged_ = true;
    }
    throw;
  }
  writeFailureLogged_ = false;
  saving = false;
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::Log(const std::string& message) const {
  if (logging) engine::Log::Info(message);
}

template class BaseSaveManager<SaveData>;

static engine::EnumRegistration<BaseSaveManager<SaveData>::SaveLocation> saveLocationEnum(
    "SaveLocation", {{"Preferences", BaseSaveManager<SaveData>::SaveLocation::Preferences},
                     {"PersistentDataPath", BaseSaveManager<SaveData>::SaveLocation::PersistentDataPath}});

static engine::TypeRegistration<BaseSaveManager<SaveData>> registration("BaseSaveManager", [](auto& t) {
  using M = BaseSaveManager<SaveData>;
  t.template Base<engine::Behaviour>();
  t.Order(-500);
  t.Field("saveLocation", &M::saveLocation);
  t.Field("saveKey", &M::saveKey);
  t.Field("loadingEnabled", &M::loadingEnabled);
  t.Field("savingEnabled", &M::savingEnabled);
  t.Field("autoLoad", &M::autoLoad);
  t.Field("logging", &M::logging);
});

}  // namespace EntitySaveSystem
