/*
 * Owns the trees of objects in their scenes and takes components through Awake, OnEnable, Start,
 * the per-frame hooks, OnDisable and OnDestroy. A component enters through OnComponentAdded, which
 * lists it for its hooks; Activate wakes it and queues its start, RunStarts makes it ready for
 * Dispatch, and a TearDown takes it out again. Because a hook can destroy other components,
 * batches and queues hold Refs and look at them just before use. Step fixes the order of a frame,
 * with queued destructions near its end. Two depth counters hold back activations and newly made
 * systems until the outermost batch or phase closes.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <utility>

#include "engine/reflect/TypeInfo.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/scene/FaultGuard.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Each World saves the value it finds here and puts it back when it goes, so nested worlds must
// end in the reverse order of their making.
World* g_current = nullptr;

// The places in `list` of its live members in the order they run: by their
// type's execution order, then by creation. Each member's key is read once
// (the members lie all over memory, so a sort that reads them per comparison
// costs a cache miss each time). A batch is nearly always gathered in
// creation order (a tree registered at once), and a few types' orders then
// bucket it in one pass.
std::vector<std::uint32_t> InRunOrder(const std::vector<Ref<Component>>& list) {
  struct Keyed {
    int order;
    std::uint64_t seq;
    std::uint32_t at;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(list.size());
  // Comparing with the previous live member is enough to judge the whole list. Orders 0, 0, 5 with
  // rising seq keep both flags; orders 5, 0 with rising seq clear only `sorted`, which leaves the
  // bucket pass possible.
  bool byCreation = true, sorted = true;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Component* c = list[i].get();
    // A member destroyed while it waited gets no place, so the result can be shorter than `list`;
    // `at` still counts the gaps.
    if (!c) continue;
    Keyed k{c->GetType().executionOrder, c->sequence(), static_cast<std::uint32_t>(i)};
    if (!keyed.empty()) {
      const Keyed& last = keyed.back();
      if (k.seq < last.seq) byCreation = false;
      if (k.order < last.order || (k.order == last.order && k.seq < last.seq)) sorted = false;
    }
    keyed.push_back(k);
  }
  std::vector<std::uint32_t> out;
  out.reserve(keyed.size());
  auto emit = [&] {
    for (const Keyed& k : keyed) out.push_back(k.at);
  };
  if (sorted) {
    emit();
    return out;
  }
  constexpr std::size_t kFewOrders = 16;
  std::vector<std::pair<int, std::size_t>> buckets;  // order, then the bucket's start
  // Buckets keep the members of one order as they came, which is right only if they came in
  // creation order.
  if (byCreation) {
    for (const Keyed& k : keyed) {
      auto it = std::find_if(buckets.begin(), buckets.end(), [&](const auto& b) { return b.first == k.order; });
      if (it != buckets.end()) ++it->second;
      else if (buckets.size() < kFewOrders) buckets.emplace_back(k.order, 1);
      else break;
    }
  }
  // Sixteen distinct orders already go to the sort: a table that is just full looks the same here
  // as one that broke off at a seventeenth.
  if (!byCreation || buckets.size() == kFewOrders) {
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
      return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
    emit();
    return out;
  }
  std::sort(buckets.begin(), buckets.end());
  std::size_t start = 0;
  // Turns each count into the place where its bucket begins. Counts 2, 3, 1 become starts 0, 2, 5,
  // and `start` ends at 6, the number of members.
  for (auto& b : buckets) start += std::exchange(b.second, start);
  out.resize(keyed.size());
  for (const Keyed& k : keyed) {
    auto it = std::lower_bound(buckets.begin(), buckets.end(), k.order,
                               [](const auto& b, int order) { return b.first < order; });
    // The order is sure to be found, since the counting pass saw every member. The bucket's start
    // moves on with each one placed, so it is the next free place.
    out[it->second++] = k.at;
  }
  return out;
}

// `fn` sees an object before its children, and must not change the child lists while they are
// walked.
template <class Fn>
void ForEachObject(SceneObject& obj, Fn&& fn) {
  fn(obj);
  for (auto& c : obj.children()) ForEachObject(*c, fn);
}
}  // namespace

World::World() : previous_(g_current) {
  g_current = this;
  // Made first, and kept by UnloadScenes, so it stays at the front of `scenes_` and walks over the
  // scenes meet its objects first.
  persistent_ = &CreateScene("DontDestroyOnLoad");
  active_ = &CreateScene("Untitled");
}

// TearDown takes its root out of `roots_`, which is what ends the inner loop; a root that a
// callback adds to the same scene goes as well.
World::~World() {
  // Objects go first (their OnDisable/OnDestroy may still talk to systems).
  for (auto& s : scenes_)
    while (!s->roots_.empty()) TearDown(*s->roots_.back());
  routines_.StopAll();
  scenes_.clear();
  // The order holds bare pointers to what `systems_` owns, so it is emptied first.
  systemOrder_.clear();
  systems_.clear();
  // Put back last, so callbacks run by the teardown above can still reach this world through
  // Current.
  g_current = previous_;
}

World& World::Current() {
  assert(g_current && "no world is current");
  return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

// ---------------------------------------------------------------- scenes

Scene& World::CreateScene(const std::string& name, int buildIndex) {
  auto s = std::make_unique<Scene>();
  s->name = name;
  s->buildIndex = buildIndex;
  // The scene sits on the heap behind its unique_ptr, so the reference stays good when `scenes_`
  // grows.
  Scene& ref = *s;
  scenes_.push_back(std::move(s));
  return ref;
}

std::vector<Scene*> World::scenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_) out.push_back(s.get());
  return out;
}

void World::UnloadScenes() {
  ForEachSystem([](WorldSystem& s) { s.BeforeSceneUnload(); });
  for (auto& s : scenes_) {
    if (s.get() == persistent_) continue;
    while (!s->roots_.empty()) TearDown(*s->roots_.front());
  }
  // This frees the scene `active_` points at, unless that is the persistent one, so a new active
  // scene must be set before anything creates an object.
  std::erase_if(scenes_, [this](const std::unique_ptr<Scene>& s) { return s.get() != persistent_; });
  active_ = &CreateScene("Untitled");
}

// ---------------------------------------------------------------- objects

SceneObject* World::CreateObject(const std::string& name, Transform* parent) {
  // The object gets its place and active state before the transform is attached, because
  // OnComponentAdded reads the owner's active state to decide whether to wake a component.
  std::unique_ptr<SceneObject> obj(new SceneObject());
  obj->name_ = name;
  SceneObject* raw = obj.get();
  if (parent && !parent->sceneObject().staged_) {
    raw->parent_ = &parent->sceneObject();
    raw->scene_ = raw->parent_->scene_;
    raw->activeInHierarchy_ = raw->parent_->activeInHierarchy_;
    raw->parent_->children_.push_back(std::move(obj));
  } else if (parent) {
    // Adding under a staged object (a loader or a template): stays staged.
    raw->staged_ = true;
    raw->parent_ = &parent->sceneObject();
    raw->parent_->children_.push_back(std::move(obj));
  } else {
    raw->scene_ = active_;
    raw->activeInHierarchy_ = true;
    active_->roots_.push_back(std::move(obj));
  }
  auto* t = static_cast<Transform*>(TypeOf<Transform>().factory());
  t->type_ = &TypeOf<Transform>();
  // Set before attaching: Activate compares with `transform_` to keep the transform out of the
  // start queue.
  raw->transform_ = t;
  raw->AttachComponent(t);
  return raw;
}

std::unique_ptr<SceneObject> World::CreateStagedObject(const std::string& name, const TypeInfo* transformType) {
  std::unique_ptr<SceneObject> obj(new SceneObject());
  obj->name_ = name;
  obj->staged_ = true;
  // A given type must be Transform or derive from it, as the factory's result is cast without a
  // check.
  const TypeInfo& tt = transformType ? *transformType : TypeOf<Transform>();
  auto* t = static_cast<Transform*>(tt.factory());
  t->type_ = &tt;
  obj->transform_ = t;
  obj->AttachComponent(t);
  return obj;
}

void World::AddStagedChild(SceneObject& parent, std::unique_ptr<SceneObject> child) {
  child->parent_ = &parent;
  child->staged_ = true;
  // Its pose was worked out (if at all) without this parent.
  child->transform().MarkWorldDirty();
  parent.children_.push_back(std::move(child));
}

SceneObject* World::Commit(std::unique_ptr<SceneObject> root, Transform* parent, bool worldPositionStays) {
  SceneObject* raw = root.get();
  Scene* scene = parent ? parent->sceneObject().scene_ : active_;
  ForEachObject(*raw, [&](SceneObject& o) {
    o.staged_ = false;
    o.scene_ = scene;
  });
  if (parent) {
    raw->parent_ = &parent->sceneObject();
    raw->parent_->children_.push_back(std::move(root));
  } else {
    raw->parent_ = nullptr;
    scene->roots_.push_back(std::move(root));
  }
  (void)worldPositionStays;
  raw->transform().MarkWorldDirty();
  // The active flags must be right before registration, since OnComponentAdded batches only
  // components of active objects. An object that is off itself turns its whole subtree off,
  // whatever the children's own flags say.
  std::function<void(SceneObject&, bool)> setActive = [&](SceneObject& o, bool parentActive) {
    o.activeInHierarchy_ = parentActive && o.activeSelf_;
    for (auto& c : o.children_) setActive(*c, o.activeInHierarchy_);
  };
  setActive(*raw, raw->parent_ ? raw->parent_->activeInHierarchy_ : true);
  // The batch holds back each Awake until the whole tree is registered, so the hooks run in
  // execution order across the tree. If the caller has a batch open, EndBatch only lowers the
  // depth and the hooks wait for the outer one.
  BeginBatch();
  RegisterTree(*raw);
  EndBatch();
  return raw;
}

void World::RegisterTree(SceneObject& root) {
  // The `registered_` check keeps a component from getting a second sequence number and a second
  // entry in the update lists.
  ForEachObject(root, [&](SceneObject& o) {
    for (auto& c : o.components_)
      if (!c->registered_) OnComponentAdded(*c);
  });
}

// Hands the object to the caller with its `parent_` and `scene_` unchanged, so whoever gives it a
// new home must set them. Returns null when no list holds it, as with a staged root.
std::unique_ptr<SceneObject> World::Detach(SceneObject& obj) {
  auto take = [&](std::vector<std::unique_ptr<SceneObject>>& list) -> std::unique_ptr<SceneObject> {
    for (auto it = list.begin(); it != list.end(); ++it)
      if (it->get() == &obj) {
        // Moved out first, as erasing the slot while it still owned the object would destroy it.
        auto owned = std::move(*it);
        list.erase(it);
        return owned;
      }
    return nullptr;
  };
  if (obj.parent_) return take(obj.parent_->children_);
  for (auto& s : scenes_)
    if (auto owned = take(s->roots_)) return owned;
  return nullptr;
}

void World::DontDestroyOnLoad(SceneObject* obj) {
  if (!obj) return;
  if (obj->parent_) {
    Log::Warning("DontDestroyOnLoad only works for root objects: '" + obj->Path() + "' keeps its scene");
    return;
  }
  if (obj->scene_ == persistent_) return;
  auto owned = Detach(*obj);
  if (!owned) return;
  // Every object stores its scene itself, so the whole tree has to be told.
  ForEachObject(*obj, [&](SceneObject& o) { o.scene_ = persistent_; });
  persistent_->roots_.push_back(std::move(owned));
}

std::size_t World::objectCount() const {
  std::size_t n = 0;
  for (auto& s : scenes_)
    for (auto& r : s->roots_) ForEachObject(*r, [&](SceneObject&) { ++n; });
  return n;
}

void World::ForEachRoot(const std::function<void(SceneObject&)>& fn) const {
  for (auto& s : scenes_) {
    // Works on a copy so `fn` may add roots or move one to another scene. The copies are bare
    // pointers: `fn` must not destroy a root it has not been given yet.
    std::vector<SceneObject*> roots;
    for (auto& r : s->roots_) roots.push_back(r.get());
    for (auto* r : roots) fn(*r);
  }
}

// ---------------------------------------------------------------- life cycle

void World::OnComponentAdded(Component& c) {
  c.registered_ = true;
  // Comes before the lists are filled, because RunOrder, their key function, reads the sequence.
  c.seq_ = nextSeq_++;
  const TypeInfo& t = c.GetType();
  // Listed even while disabled or inactive; Dispatch checks the state at each call, so switching a
  // component on or off leaves the lists alone.
  if (t.hasUpdate) update_.Add(&c);
  if (t.hasFixedUpdate) fixedUpdate_.Add(&c);
  if (t.hasLateUpdate) lateUpdate_.Add(&c);
  c.OnRegistered(*this);
  if (!c.owner_->activeInHierarchy_) return;  // Awake waits for the object's activation
  if (batchDepth_ > 0) batch_.emplace_back(&c);
  else Activate(c);
}

// Brings a component as far up as its state allows, and can be called again without harm:
// `awoken_` limits Awake to one run, `activeAndEnabled_` stops a second OnEnable. A disabled
// component on an active object still gets its Awake.
void World::Activate(Component& c) {
  // Tells whether a hook destroyed the component, after which `c` must not be touched.
  Ref<Component> self(&c);
  if (!c.awoken_) {
    c.awoken_ = true;
    FaultGuard::Run(&c, FaultCall::Awake, [&] { c.Awake(); });
    if (!self) return;
  }
  // Read after Awake, which may have disabled the component or switched its object off.
  if (c.enabledFlag_ && c.owner_->activeInHierarchy_ && !c.activeAndEnabled_ && !c.dying_) {
    c.activeAndEnabled_ = true;
    FaultGuard::Run(&c, FaultCall::OnEnable, [&] { c.OnEnable(); });
    if (!self) return;
    // `started_` outlives disabling, so Start runs once in a lifetime, and `startQueued_` keeps a
    // component that is switched off and on while it waits from being queued twice.
    if (!c.started_ && !c.startQueued_ && &c != c.owner_->transform_) {
      c.startQueued_ = true;
      pendingStart_.emplace_back(&c);
    }
  }
}

void World::Deactivate(Component& c) {
  if (!c.activeAndEnabled_) return;
  // Cleared before the hook, so a nested call returns at once. A waiting start stays queued;
  // RunStarts drops it if the component is still off by then.
  c.activeAndEnabled_ = false;
  FaultGuard::Run(&c, FaultCall::OnDisable, [&] { c.OnDisable(); });
}

void World::OnEnabledChanged(Component& c) {
  // Enabling under an inactive object does nothing yet, as Activate reads the flag when the object
  // comes on. Disabling does not stop the component's routines here, while deactivating its object
  // does.
  if (c.enabledFlag_) {
    if (c.owner_->activeInHierarchy_) Activate(c);
  } else {
    Deactivate(c);
  }
}

void World::CollectActivation(SceneObject& obj, bool parentActive, std::vector<Ref<Component>>& on,
                              std::vector<Ref<Component>>& off) {
  bool now = parentActive && obj.activeSelf_;
  // A child's state depends on its parent's, so an unchanged object ends the walk. Switching a
  // parent on leaves a child that is off itself, and all below it, untouched.
  if (now == obj.activeInHierarchy_) return;
  obj.activeInHierarchy_ = now;
  // Only gathers. The caller runs the hooks afterwards, so they see the final flags of the whole
  // subtree.
  for (auto& c : obj.components_) (now ? on : off).emplace_back(c.get());
  for (auto& child : obj.children_) CollectActivation(*child, now, on, off);
}

void World::OnActiveChanged(SceneObject& obj) {
  std::vector<Ref<Component>> on, off;
  bool parentActive = obj.parent_ ? obj.parent_->activeInHierarchy_ : true;
  CollectActivation(obj, parentActive, on, off);
  for (auto& r : off) {
    if (Component* c = r.get()) {
      routines_.StopOwner(c);
      Deactivate(*c);
    }
  }
  // Activations join an open batch to be ordered with the new components; deactivations have
  // already run and never wait.
  if (!on.empty()) {
    if (batchDepth_ > 0) {
      batch_.insert(batch_.end(), on.begin(), on.end());
    } else {
      RunBatch(on);
    }
  }
}

void World::BeginBatch() { ++batchDepth_; }

void World::EndBatch() {
  if (--batchDepth_ > 0) return;
  // The depth is 0 by now, so components added by these hooks activate at once rather than join
  // this batch.
  std::vector<Ref<Component>> batch = std::move(batch_);
  batch_.clear();
  RunBatch(batch);
}

void World::RunBatch(std::vector<Ref<Component>>& batch) {
  // The order is settled up front, but each member is looked up again at its turn, since an
  // earlier hook may have destroyed it or switched its object off.
  for (std::uint32_t at : InRunOrder(batch))
    if (Component* c = batch[at].get())
      if (c->owner_->activeInHierarchy_) Activate(*c);
}

void World::RunStarts() {
  // Loops because a Start can enable or create further components, which then start in the same
  // call.
  while (!pendingStart_.empty()) {
    std::vector<Ref<Component>> list = std::move(pendingStart_);
    pendingStart_.clear();
    for (std::uint32_t at : InRunOrder(list)) {
      Component* c = list[at].get();
      if (!c) continue;
      // Cleared even if the component is skipped as disabled, so that enabling it later can queue
      // it again.
      c->startQueued_ = false;
      if (c->activeAndEnabled_ && !c->started_) {
        c->started_ = true;
        FaultGuard::Run(c, FaultCall::Start, [c] { c->Start(); });
      }
    }
  }
}

// The same key as InRunOrder uses, so updates follow the order of Awake and Start.
ListKey World::RunOrder(const Component& c) { return {c.GetType().executionOrder, c.sequence()}; }

template <void (Component::*Hook)(), FaultCall Call>
void World::Dispatch(UpdateList& list) {
  // A component enabled in the middle of a phase has not started, so it gets no update hook before
  // the next RunStarts.
  list.ForEach([](Component& c) {
    if (c.activeAndEnabled_ && c.started_) FaultGuard::Run(&c, Call, [&c] { (c.*Hook)(); });
  });
}

void World::RunFixedUpdatePhase() {
  Dispatch<&Component::FixedUpdate, FaultCall::FixedUpdate>(fixedUpdate_);
  ForEachSystem([this](WorldSystem& s) { s.PhysicsStep(time_.fixedDeltaTime); });
  routines_.ResumeFixed();
}

void World::Step(float realDeltaTime) {
  if (realDeltaTime < 0) realDeltaTime = 0;
  time_.unscaledDeltaTime = realDeltaTime;
  time_.unscaledTime += realDeltaTime;
  // The cap applies before the scale: with a maximum of 0.1 and a scale of 0.5, a frame of 0.4
  // gives 0.05, while the unscaled values keep 0.4.
  float dt = std::min(realDeltaTime, time_.maximumDeltaTime) * time_.timeScale;
  time_.deltaTime = dt;
  time_.time += dt;
  time_.frameCount++;

  // Components made since the last frame start before their first physics step too.
  RunStarts();
  time_.accumulator += dt;
  // What is left over carries into the next frame: a step of 0.02 with 0.045 gathered runs twice
  // and keeps 0.005. Without the check for zero the loop would never end.
  while (time_.fixedDeltaTime > 0 && time_.accumulator >= time_.fixedDeltaTime) {
    time_.accumulator -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    RunFixedUpdatePhase();
    time_.inFixedStep = false;
  }

  Input::Latch();
  // Catches components made during the fixed steps, so they start before this frame's Update.
  RunStarts();
  Dispatch<&Component::Update, FaultCall::Update>(update_);
  routines_.ResumeFrame();
  ForEachSystem([this](WorldSystem& s) { s.AfterUpdate(time_.deltaTime, time_.unscaledDeltaTime); });
  Dispatch<&Component::LateUpdate, FaultCall::LateUpdate>(lateUpdate_);
  ForEachSystem([](WorldSystem& s) { s.AfterLateUpdate(); });

  // Objects passed to Destroy during the frame live through LateUpdate and the systems' work up to
  // here.
  ProcessDestroys();
  ForEachSystem([](WorldSystem& s) { s.EndOfFrame(); });
  // Moved out first, so work queued by one of these calls waits for the end of the next frame.
  auto work = std::move(endOfFrame_);
  endOfFrame_.clear();
  for (auto& fn : work) FaultGuard::Run(nullptr, FaultCall::EndOfFrame, fn);
}

// ---------------------------------------------------------------- destruction

void World::Destroy(Object* obj, float delay) {
  if (!obj) return;
  if (delay > 0) {
    // Due in scaled time, so a time scale of 0 holds it back. `destroyPending_` stays unset, which
    // lets an undelayed Destroy come first; the entry's Ref is then empty and is dropped.
    delayed_.push_back({time_.time + delay, Ref<Object>(obj)});
    return;
  }
  if (auto* so = dynamic_cast<SceneObject*>(obj)) {
    if (so->destroyPending_) return;
    so->destroyPending_ = true;
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    if (c->destroyPending_) return;
    if (c == c->owner_->transform_) {
      Log::Warning("Destroying the transform of '" + c->owner_->name() + "' is not allowed; destroy the object instead");
      return;
    }
    c->destroyPending_ = true;
  } else {
    Log::Warning("Destroy: '" + obj->ToString() + "' is not a scene object or component; ignored");
    return;
  }
  destroyQueue_.emplace_back(obj);
}

void World::DestroyImmediate(Object* obj) {
  if (!obj) return;
  if (auto* so = dynamic_cast<SceneObject*>(obj)) {
    // TearDown sets this on the whole subtree, so a callback that destroys an object already going
    // down does nothing.
    if (so->tearingDown_) return;
    if (so->staged_ && !so->parent_) {
      Log::Warning("DestroyImmediate: '" + so->name() + "' is a template root and belongs to its owner");
      return;
    }
    TearDown(*so);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    if (c == c->owner_->transform_ || c->dying_) return;
    TearDown(*c);
  }
}

void World::ProcessDestroys() {
  for (auto it = delayed_.begin(); it != delayed_.end();) {
    if (it->at <= time_.time) {
      // Without a delay this only adds to `destroyQueue_`, so the iterator stays valid and the
      // object goes in the loop below.
      if (Object* o = it->obj.get()) Destroy(o);
      it = delayed_.erase(it);
    } else {
      ++it;
    }
  }
  // Repeats because OnDisable and OnDestroy may queue more objects, which then go in the same
  // call.
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& r : queue) {
      Object* o = r.get();
      if (!o) continue;
      // Destroy queues only scene objects and components, so what is not the first can be cast to
      // the second.
      if (auto* so = dynamic_cast<SceneObject*>(o)) {
        if (!so->tearingDown_) TearDown(*so);
      } else if (auto* c = static_cast<Component*>(o); !c->dying_) {
        TearDown(*c);
      }
    }
  }
}

void World::TearDownComponents(const std::vector<Component*>& list, SceneObject* root) {
  // Works in passes, so every OnDisable comes before the first OnDestroy. Refs are needed because
  // a hook may free a component further down the list.
  std::vector<Ref<Component>> refs(list.begin(), list.end());
  for (auto& r : refs)
    if (Component* c = r.get()) {
      // Keeps Activate from enabling the component again while it goes down.
      c->dying_ = true;
      routines_.StopOwner(c);
      if (c->activeAndEnabled_) Deactivate(*c);
    }
  // A component that never woke, because its object was never active, gets no OnDestroy.
  for (auto& r : refs)
    if (Component* c = r.get())
      if (c->awoken_) FaultGuard::Run(c, FaultCall::OnDestroy, [c] { c->OnDestroy(); });
  std::vector<Component*> live;
  for (auto& r : refs)
    if (Component* c = r.get()) live.push_back(c);
  Unlist(live);
}

void World::TearDown(SceneObject& obj) {
  obj.tearingDown_ = true;
  std::vector<Component*> comps;
  ForEachObject(obj, [&](SceneObject& o) {
    o.tearingDown_ = true;
    for (auto& c : o.components_) comps.push_back(c.get());
  });
  Ref<SceneObject> self(&obj);
  TearDownComponents(comps, &obj);
  // A callback may have freed the object itself, and then nothing is left to do.
  if (!self) return;
  // Components added to the subtree by the callbacks above go with it.
  std::vector<Component*> late;
  // `dying_` tells the newcomers from those already handled. They are only unlisted, without
  // OnDisable or OnDestroy.
  ForEachObject(obj, [&](SceneObject& o) {
    for (auto& c : o.components_)
      if (!c->dying_) { c->dying_ = true; late.push_back(c.get()); }
  });
  if (!late.empty()) Unlist(late);
  if (obj.staged_ && !obj.parent_) return;  // owned by whoever staged it
  // The subtree is freed last, once the update lists have let go of its components.
  std::unique_ptr<SceneObject> owned = Detach(obj);
  owned.reset();
}

void World::TearDown(Component& c) {
  // The hooks run while the component is still in its owner's list; it is taken out and freed
  // after them.
  TearDownComponents({&c}, nullptr);
  SceneObject* owner = c.owner_;
  auto& list = owner->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == &c) {
      std::unique_ptr<Component> owned = std::move(*it);
      list.erase(it);
      owned->MarkDead();
      break;
    }
}

void World::Unlist(const std::vector<Component*>& dying) {
  // Must run before the components are freed, as the update lists were given their addresses.
  if (dying.empty()) return;
  for (Component* c : dying) {
    if (!c || !c->dying_) continue;
    update_.Remove(c);
    fixedUpdate_.Remove(c);
    lateUpdate_.Remove(c);
  }
  for (Component* c : dying) c->MarkDead();
}

// ---------------------------------------------------------------- systems

void World::AddSystemInstance(std::type_index type, std::unique_ptr<WorldSystem> sys) {
  WorldSystem* raw = sys.get();
  systems_.emplace(type, std::move(sys));
  // A system made during a phase (a particle effect played from an animation
  // event makes the effects' system on first use, the first renderer an
  // event enables makes the render lists) waits for the phase to end, so
  // the order a phase walks never changes under it.
  if (systemPhases_ > 0) joiningSystems_.push_back(raw);
  else JoinSystem(raw);
}

void World::JoinSystem(WorldSystem* sys) {
  // After the systems of the same order that came before it.
  auto at = std::upper_bound(systemOrder_.begin(), systemOrder_.end(), sys,
                             [](WorldSystem* a, WorldSystem* b) { return a->order() < b->order(); });
  systemOrder_.insert(at, sys);
}

void World::ForEachSystem(const std::function<void(WorldSystem&)>& fn) {
  // Counts nested phases, and as a destructor closes the phase however the function is left. Only
  // the outermost lets the waiting systems in, so a system misses the phase it was made in and
  // takes part from the next one.
  struct Phase {
    World& world;
    explicit Phase(World& w) : world(w) { ++world.systemPhases_; }
    ~Phase() {
      if (--world.systemPhases_ > 0) return;
      auto joining = std::move(world.joiningSystems_);
      world.joiningSystems_.clear();
      for (WorldSystem* s : joining) world.JoinSystem(s);
    }
  } phase(*this);
  // A system's own faults cost it the rest of its phase, never the frame;
  // the systems guard the game code they call themselves.
  for (WorldSystem* s : systemOrder_) {
    try {
      fn(*s);
    } catch (...) {
      FaultGuard::Report(nullptr, FaultCall::System, std::current_exception(), DemangledName(typeid(*s)));
    }
  }
}

// ---------------------------------------------------------------- shorthands

void Destroy(Object* obj, float delay) { World::Current().Destroy(obj, delay); }
void DestroyImmediate(Object* obj) { World::Current().DestroyImmediate(obj); }
void DontDestroyOnLoad(SceneObject* obj) { World::Current().DontDestroyOnLoad(obj); }

}  // namespace engine
