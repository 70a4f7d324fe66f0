#include "game/save/BaseSaveManager.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/data/Reflect.h"
#include "engine/math/NumberText.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/StorageTime.h"
#include "game/save/FileUtils.h"
#include "game/save/SaveData.h"

namespace EntitySaveSystem {

// One save's hand-off: the worker says when it no longer reads the tree
// (`done`) and when it no longer touches the stored text (`settled`), and
// leaves its outcome here for the main thread.
template <class TSavedData>
struct BaseSaveManager<TSavedData>::Flight {
  std::mutex mutex;
  std::condition_variable changed;
  bool done = false;
  bool settled = false;
  // Set by the worker before `settled`, read by the main thread after it.
  bool stored = false;
  std::string json;  // the text still to be stored when `stored` is false
  std::string problem;
  // Main thread only: the outcome has been taken in.
  bool landed = false;
  // Where the text goes (BaseSaveManager::Target), so that a later load of
  // the same text waits for it.
  std::string target;

  void Mark(bool Flight::*flag) {
    {
      std::lock_guard lock(mutex);
      this->*flag = true;
    }
    changed.notify_all();
  }
  void Wait(bool Flight::*flag) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return this->*flag; });
  }
  bool WaitUntil(bool Flight::*flag, std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex);
    return changed.wait_until(lock, deadline, [&] { return this->*flag; });
  }
};

namespace {

// Saves not yet settled, of every manager (one destroyed since included),
// for loads and the quit to wait on.
template <class F>
struct PendingFlights {
  // Both outlive static destruction: a worker may still be finishing then.
  static std::mutex& Mutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
  }
  static std::vector<std::shared_ptr<F>>& List() {
    static auto* list = new std::vector<std::shared_ptr<F>>;
    return *list;
  }
  static void Add(std::shared_ptr<F> flight) {
    std::lock_guard lock(Mutex());
    List().push_back(std::move(flight));
  }
  static void Remove(const F* flight) {
    std::lock_guard lock(Mutex());
    std::erase_if(List(), [&](const std::shared_ptr<F>& f) { return f.get() == flight; });
  }
  // Those going to `target`, or all of them for an empty one.
  static std::vector<std::shared_ptr<F>> To(const std::string& target) {
    std::lock_guard lock(Mutex());
    std::vector<std::shared_ptr<F>> out;
    for (const auto& f : List())
      if (target.empty() || f->target == target) out.push_back(f);
    return out;
  }
  // False when one of them is still unsettled at the deadline.
  static bool WaitUntil(const std::string& target, std::chrono::steady_clock::time_point deadline) {
    for (const auto& f : To(target))
      if (!f->WaitUntil(&F::settled, deadline)) return false;
    return true;
  }
};

// How long a load waits for an earlier save of the same text: a disk that
// takes longer is broken, and the game must still start.
constexpr double kLoadWaitSeconds = 10;

std::chrono::steady_clock::time_point After(double seconds) {
  return std::chrono::steady_clock::now() +
         std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

template <class TSavedData>
BaseSaveManager<TSavedData>::BaseSaveManager() = default;

template <class TSavedData>
BaseSaveManager<TSavedData>::~BaseSaveManager() {
  // The worker holds everything it touches and the pending list holds its
  // flight, so it may finish on its own.
  if (worker_.joinable()) worker_.detach();
}

template <class TSavedData>
bool BaseSaveManager<TSavedData>::FinishPendingSaves(double seconds) {
  if (PendingFlights<Flight>::WaitUntil({}, After(seconds))) return true;
  const std::size_t left = PendingFlights<Flight>::To({}).size();
  engine::Log::Error("[SaveManager] " + std::to_string(left) + (left == 1 ? " save was" : " saves were") +
                     " still being written after " + engine::FormatFloat(static_cast<float>(seconds)) +
                     " s; the game ends without them (the save stored before stays whole)");
  return false;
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
  // What changed since the last save, and a save whose outcome was never
  // taken in (it may yet fail, with nobody left to retry), are stored once
  // more by a last worker, which the next load and the quit wait for.
  const bool unfinished = flight_ && !flight_->landed;
  if (init && savingEnabled && (isDirty || unfinished)) {
    engine::StorageTime::Scope timed;
    Collect();
    Launch(taskController ? taskController->tasks() : std::make_shared<TaskController::Tasks>(), true);
  }
  if (worker_.joinable()) worker_.detach();
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::TakeLastValues(BaseSavedEntity<TSavedData>& entity) {
  engine::StorageTime::Scope timed;
  if (!entity.savedData) return;
  WaitForTree();
  entity.isDirty = false;
  entity.GetSaveState(*entity.savedData);
  isDirty = true;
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
  // A worker (this manager's, or the last one of a manager gone with its
  // scene) may still be putting its text in place; reading (or keeping
  // aside) the text meanwhile could pick the older one.
  if (!PendingFlights<Flight>::WaitUntil(Target(), After(kLoadWaitSeconds)))
    engine::Log::Error("[SaveManager::LoadData] " + saveKey + ": the last save is still being written after " +
                       engine::FormatFloat(static_cast<float>(kLoadWaitSeconds)) + " s; reading the text stored before it");
  std::string text;
  std::string readProblem;
  if (saveLocation == SaveLocation::PersistentDataPath) {
    // Writes cut short by a crash or a kill left their temporaries behind.
    FileUtils::RemoveStaleTemporaries(saveKey + ".json");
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
  WaitForTree();
  Init(false);
  OnResetData(savedData);
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::CollectDirty() {
  engine::StorageTime::Scope timed;
  // Nothing marked since the last save: every record already holds its
  // listeners' values.
  if (!isDirty || !init) return;
  WaitForTree();
  if (!savedData) savedData = std::make_shared<TSavedData>();
  OnCollectData(savedData);
  // The records changed; the next periodic save stores them.
  isDirty = true;
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::Refresh() {
  engine::StorageTime::Scope timed;
  WaitForTree();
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
void BaseSaveManager<TSavedData>::WaitForTree() {
  if (flight_) flight_->Wait(&Flight::done);
}

template <class TSavedData>
std::string BaseSaveManager<TSavedData>::Target() const {
  if (saveLocation == SaveLocation::PersistentDataPath) return FileUtils::GetLocalFilePath(saveKey + ".json");
  return "preferences " + std::to_string(engine::PreferenceStore::Current().generation()) + " " + saveKey;
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::SaveData() {
  engine::StorageTime::Scope timed;
  if (!savingEnabled || saving) return;
  if (!taskController) {
    engine::Log::Error("[SaveManager::SaveData] " + saveKey + ": the task controller is gone; nothing can be stored");
    return;
  }
  Collect();
  Launch(taskController->tasks(), false);
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::Collect() {
  // A save still making its text reads the tree (only the last one, at
  // teardown, can start before the previous one was taken in).
  WaitForTree();
  isDirty = false;
  saving = true;
  Init(false);
  if (!savedData) savedData = std::make_shared<TSavedData>();
  OnCollectData(savedData);
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::Launch(std::shared_ptr<TaskController::Tasks> tasks, bool last) {
  // A previous worker that was taken in is at most finishing its last line;
  // one still storing (at teardown) goes on by itself.
  if (worker_.joinable()) {
    if (flight_ && flight_->landed) worker_.join();
    else worker_.detach();
  }
  std::shared_ptr<Flight> previous = std::move(flight_);
  auto flight = std::make_shared<Flight>();
  flight->target = Target();
  flight_ = flight;
  PendingFlights<Flight>::Add(flight);
  // The worker owns what it touches: the tree (the main thread leaves it
  // alone until `done`), the queue and the hand-off, never the manager.
  // Where the text goes is fixed now, on the main thread: the data folder
  // or the preference store may change before the worker gets there.
  std::shared_ptr<const TSavedData> tree = savedData;
  engine::Ref<BaseSaveManager> self(this);
  const std::string filePath = saveLocation == SaveLocation::PersistentDataPath ? flight->target : std::string();
  // A text for the preference store lands only in the store this save began
  // with (tests switch stores between scenes).
  const bool toPreferences = saveLocation == SaveLocation::Preferences;
  const std::string key = saveKey;
  const std::uint64_t generation = toPreferences ? engine::PreferenceStore::Current().generation() : 0;
  worker_ = TaskController::RunOnBackground([tree = std::move(tree), tasks = std::move(tasks), flight,
                                             previous = std::move(previous), self, filePath, toPreferences, key,
                                             generation, last]() mutable {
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
    // The last save of a manager may start while the one before is still
    // storing: the older text must never land after the newer one.
    if (previous) previous->Wait(&Flight::settled);
    previous.reset();
    // The whole store runs here, so the main thread only hears that it is
    // over: for a file the safe replace (AtomicFile); for the preference
    // store the text goes in, and the store's own writer puts its file in
    // place the same safe way. No other save starts before that news is
    // taken on the main thread, so two saves never race for the file. A
    // failure here leaves the whole write (and its error and retries) to
    // the main thread.
    bool stored = false;
    std::string storeProblem;
    if (problem.empty() && !filePath.empty()) {
      storeProblem = engine::AtomicFile::Write(filePath, json);
      stored = storeProblem.empty();
    } else if (problem.empty() && toPreferences) {
      stored = engine::PreferenceStore::Current().SetStringIn(generation, key, json);
      if (!stored) storeProblem = "the preference store refused the text";
    }
    {
      std::lock_guard lock(flight->mutex);
      flight->stored = stored;
      flight->problem = std::move(problem);
      if (!stored) flight->json = std::move(json);
      flight->settled = true;
    }
    flight->changed.notify_all();
    PendingFlights<Flight>::Remove(flight.get());
    if (last && !stored)
      engine::Log::Error("[SaveManager::SaveData] " + key + ": the last save could not be stored (" +
                         (flight->problem.empty() ? storeProblem : flight->problem) +
                         "); the save stored before stays whole");
    // Freed here, not on the main thread.
    json = std::string();
    tasks->Push([self, flight] {
      if (auto* manager = self.get()) manager->Land(*flight);
    }, 0);
  });
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::Land(Flight& flight) {
  if (flight.landed) return;
  if (!flight.problem.empty()) {
    flight.landed = true;
    engine::Log::Error("[SaveManager::SaveData] " + saveKey + ": " + flight.problem +
                       "; nothing was stored, the next check tries again");
    saving = false;
    isDirty = true;
    return;
  }
  StoreText(flight.stored ? nullptr : &flight.json);
  flight.landed = true;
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
