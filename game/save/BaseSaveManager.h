#pragma once
// Reads the save text once before the first frame, checks every 2 seconds of
// game time whether anything was marked dirty and, if so, saves: listeners
// write on the main thread, a worker thread makes the text and stores it
// (a file put safely in place, or the preference store's key), and the main
// thread takes the result in a later frame through the TaskController.
//
// When the manager goes (its scene unloads, the game quits) it stores what
// changed since the last save; that last write, like one still in flight,
// goes on without it, and the next load of the same text waits for it.
// At quit the program waits, within a bound, for all of them
// (FinishPendingSaves) before the process ends.
//
// Saved components call the static operations:
//   BaseSaveManager<SaveData>::AddListener(this);        // in Awake
//   BaseSaveManager<SaveData>::SetDirty(this, false);    // after a change
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/save/BaseSavedEntity.h"
#include "game/save/TaskController.h"

namespace EntitySaveSystem {

template <class TSavedData>
class BaseSaveManager : public engine::Behaviour {
 public:
  enum class SaveLocation { Preferences = 0, PersistentDataPath = 1 };

  // Designer-set.
  SaveLocation saveLocation = SaveLocation::Preferences;
  std::string saveKey = "save_data";
  bool loadingEnabled = true;
  bool savingEnabled = true;
  bool autoLoad = true;
  bool logging = false;

  // Run-time state.
  std::shared_ptr<TSavedData> savedData = std::make_shared<TSavedData>();
  bool isDirty = false;
  bool saving = false;
  engine::Ref<TaskController> taskController;
  bool init = false;

  BaseSaveManager();
  ~BaseSaveManager() override;

  // --- Static operations used by every saved component (main thread). ---
  static void AddListener(engine::Component* component);
  static void SetDirty(engine::Component* component, bool saveNow);
  static void ResetData(engine::Component* component, bool saveNow);
  static void Refresh(engine::Component* component);
  // Writes what changed since the last save into the records (the next save
  // stores it), so that a re-delivery or a removal of saved components loses
  // nothing.
  static void CollectDirty(engine::Component* component);
  // The first saved entity on the component's object or its nearest
  // ancestor; false (and null) when the component is no ISavedEntityListener.
  static bool TryGetSavedEntity(engine::Component* component, BaseSavedEntity<TSavedData>*& savedEntity);
  template <class TList>
  static void FixLength(std::vector<TList>& list, int length) {
    if (length < 0) length = 0;
    list.resize(static_cast<std::size_t>(length));
  }

  // Blocks until every save begun so far (also by a manager gone since)
  // has stored its text, or `seconds` have passed. False, with an error
  // line, when time ran out: the text stored before stays whole, and the
  // unfinished write's temporary file is removed at the next start.
  static bool FinishPendingSaves(double seconds);

  // --- Instance operations. ---
  void LoadData();
  void ResetData();
  void CollectDirty();
  void SetDirty() { isDirty = true; }
  void ToggleAutoSave(bool enabled) { autoSave = enabled; }
  void Init(bool refresh);
  // "{}" for none.
  static std::string Serialize(const TSavedData* o);
  // None for an empty text; throws std::runtime_error for an unreadable one.
  static std::shared_ptr<TSavedData> Deserialize(const std::string& o);

  const std::shared_ptr<TSavedData>& SavedData() const { return savedData; }
  bool AutoSave() const { return autoSave; }
  void SetAutoSave(bool enabled) { ToggleAutoSave(enabled); }
  const std::string& SaveKey() const { return saveKey; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // An entity torn down before its manager hands over its last values.
  void TakeLastValues(BaseSavedEntity<TSavedData>& entity);

 protected:
  virtual void OnInit() = 0;
  virtual void OnSaveData(std::shared_ptr<TSavedData>& data) = 0;
  virtual void OnLoadData(std::shared_ptr<TSavedData>& data) = 0;
  virtual void OnFixData(std::shared_ptr<TSavedData>& data) = 0;
  virtual void OnResetData(std::shared_ptr<TSavedData>& data) = 0;
  // Fixes the tree and has the dirty listeners write into it: OnFixData,
  // then OnSaveData. A manager may do both in one walk over its entities
  // (a save of a large scene is paid on the main thread).
  virtual void OnCollectData(std::shared_ptr<TSavedData>& data) {
    OnFixData(data);
    OnSaveData(data);
  }

 private:
  struct Flight;

  void SaveData();
  // The main thread's half of a save: the listeners write into the tree.
  void Collect();
  // The worker's half: makes the text and stores it, then queues the news
  // on `tasks`. With `last`, no main thread is left to retry a failure.
  void Launch(std::shared_ptr<TaskController::Tasks> tasks, bool last);
  void Refresh();
  void FixData(std::shared_ptr<TSavedData>& data);
  void Log(const std::string& message) const;
  engine::Routine PeriodicSave();
  // Blocks until a save in flight has made its text, so the tree may change.
  void WaitForTree();
  // Where a save of this manager puts its text now (a file's path, or the
  // preference key in the current store).
  std::string Target() const;
  // The main thread takes in a settled save: a text still to be stored is
  // stored here (throws, to be retried in the next pass).
  void Land(Flight& flight);
  // The main thread's end of a save: `json` is the text still to be stored
  // (throws to be retried in the next pass), or null when the worker has
  // already stored it.
  void StoreText(const std::string* json);
  // Keeps an unreadable text aside; returns where it went.
  std::string KeepUnreadable(const std::string& text);

  bool autoSave = false;
  bool writeFailureLogged_ = false;
  std::shared_ptr<Flight> flight_;
  std::thread worker_;
};

}  // namespace EntitySaveSystem
