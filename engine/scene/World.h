#pragma once
// The running game: its scenes, the frame loop, the life cycle of every
// component, routines, the destroy queue and the frame's systems. One world
// is current at a time (tests make a fresh one per test).
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/routine/RoutineRunner.h"
#include "engine/scene/ComponentList.h"
#include "engine/scene/FaultGuard.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class Component;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static bool HasCurrent();

  TimeState& time() { return time_; }
  RoutineRunner& routines() { return routines_; }

  // One frame: time, physics steps, input, Start, Update, routines, systems,
  // LateUpdate, layout and rendering, then destructions and a pending scene load.
  void Step(float realDeltaTime);

  // Scenes.
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  Scene& CreateScene(const std::string& name, int buildIndex = -1);
  void SetActiveScene(Scene& scene) { active_ = &scene; }
  std::vector<Scene*> scenes() const;
  // Destroys every object of every scene but the persistent one (with
  // OnDisable and OnDestroy), leaving one empty active scene.
  void UnloadScenes();
  // Work to run at the end of the frame, after destructions (scene loads).
  void AtEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

  // Objects.
  SceneObject* CreateObject(const std::string& name, Transform* parent = nullptr);
  // A detached, inactive-by-construction tree root that no scene sees: loaders
  // and Spawn build into it and then commit it.
  static std::unique_ptr<SceneObject> CreateStagedObject(const std::string& name, const TypeInfo* transformType = nullptr);
  static void AddStagedChild(SceneObject& parent, std::unique_ptr<SceneObject> child);
  // Moves a staged tree into the active scene (or under `parent`), then runs
  // Awake/OnEnable of the batch in execution order.
  SceneObject* Commit(std::unique_ptr<SceneObject> root, Transform* parent = nullptr, bool worldPositionStays = false);

  void Destroy(Object* obj, float delay = 0);
  void DestroyImmediate(Object* obj);
  void DontDestroyOnLoad(SceneObject* obj);

  // Batches: while one is open, Awake/OnEnable of new components wait and
  // then run together, ordered by execution order, then creation order.
  void BeginBatch();
  void EndBatch();

  template <class T> T* FindObjectOfType(bool includeInactive = false) const;
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  void ForEachRoot(const std::function<void(SceneObject&)>& fn) const;

  template <class T> T& System();
  template <class T> T* FindSystem() const;

  std::size_t objectCount() const;

  // Called by components and objects (not for game code).
  void OnComponentAdded(Component& c);
  void OnActiveChanged(SceneObject& obj);
  void OnEnabledChanged(Component& c);
  void RunFixedUpdatePhase();
  // Takes an object out of its parent or scene, handing over ownership.
  std::unique_ptr<SceneObject> Detach(SceneObject& obj);

 private:
  // Every registered component whose type overrides the hook, in execution
  // order, then creation order; the dispatch skips the disabled ones.
  using UpdateList = ComponentList<Component>;
  static ListKey RunOrder(const Component& c);
  void RegisterTree(SceneObject& root);
  void Activate(Component& c);
  void Deactivate(Component& c);
  void RunBatch(std::vector<Ref<Component>>& batch);
  void CollectActivation(SceneObject& obj, bool parentActive, std::vector<Ref<Component>>& on, std::vector<Ref<Component>>& off);
  template <void (Component::*Hook)(), FaultCall Call> void Dispatch(UpdateList& list);
  void RunStarts();
  void ProcessDestroys();
  void TearDown(SceneObject& obj);
  void TearDown(Component& c);
  void TearDownComponents(const std::vector<Component*>& list, SceneObject* root);
  void Unlist(const std::vector<Component*>& dying);
  void AddSystemInstance(std::type_index type, std::unique_ptr<WorldSystem> sys);
  void JoinSystem(WorldSystem* sys);
  void ForEachSystem(const std::function<void(WorldSystem&)>& fn);

  World* previous_ = nullptr;
  TimeState time_;
  RoutineRunner routines_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  Scene* persistent_ = nullptr;
  UpdateList update_{&RunOrder}, fixedUpdate_{&RunOrder}, lateUpdate_{&RunOrder};
  std::vector<Ref<Component>> pendingStart_;
  int batchDepth_ = 0;
  std::vector<Ref<Component>> batch_;
  std::vector<Ref<Object>> destroyQueue_;
  struct Delayed { double at; Ref<Object> obj; };
  std::vector<Delayed> delayed_;
  std::vector<std::function<void()>> endOfFrame_;
  std::unordered_map<std::type_index, std::unique_ptr<WorldSystem>> systems_;
  std::vector<WorldSystem*> systemOrder_;
  // Phases under way, and the systems made during one: they join the order
  // when the outermost phase is over, so no walk sees the order change.
  int systemPhases_ = 0;
  std::vector<WorldSystem*> joiningSystems_;
  std::uint64_t nextSeq_ = 1;
};

// Shorthands on the current world.
void Destroy(Object* obj, float delay = 0);
void DestroyImmediate(Object* obj);
void DontDestroyOnLoad(SceneObject* obj);
template <class T> T* FindObjectOfType(bool includeInactive = false) {
  return World::Current().FindObjectOfType<T>(includeInactive);
}
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return World::Current().FindObjectsOfType<T>(includeInactive);
}

template <class T> T* World::FindObjectOfType(bool includeInactive) const {
  T* found = nullptr;
  for (const auto& s : scenes_) {
    for (const auto& r : s->roots_) {
      found = r->GetComponentInChildren<T>(includeInactive);
      if (found) return found;
    }
  }
  return nullptr;
}

template <class T> std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& s : scenes_)
    for (const auto& r : s->roots_) {
      auto part = r->GetComponentsInChildren<T>(includeInactive);
      out.insert(out.end(), part.begin(), part.end());
    }
  return out;
}

template <class T> T& World::System() {
  auto it = systems_.find(typeid(T));
  if (it != systems_.end()) return static_cast<T&>(*it->second);
  auto sys = std::make_unique<T>();
  T& ref = *sys;
  AddSystemInstance(typeid(T), std::move(sys));
  return ref;
}

template <class T> T* World::FindSystem() const {
  auto it = systems_.find(typeid(T));
  return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
}

}  // namespace engine
