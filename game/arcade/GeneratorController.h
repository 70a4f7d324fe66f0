#pragma once
// Turns an amount of currency into visible pieces: copies of a template,
// spawned one per `interval`, each animated by the generator's animation and
// handed to the caller through a completion handle once it has arrived. A
// large amount is split into a burst of portions.
//
//   generator->To(counter).Generate(total, [](ResourceController* piece) { piece->Amount().AddToCurrency(); });
//
// No amount is lost on the way: a generator switched off mid-burst keeps its
// queue and goes on when switched on again, and one destroyed with pieces
// still queued rejects their handles, passing each portion to the burst's
// `onLost` action.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "engine/data/Spawner.h"
#include "engine/platform/Log.h"
#include "engine/promise/Promise.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/arcade/GeneratorAnimation.h"
#include "game/idle/CurrencyAmount.h"

// Shared by every generator type: the player's transform for FromPlayer/ToPlayer.
engine::Transform* GeneratorPlayerTransform();

template <class T>
class GeneratorController : public engine::Behaviour {
 public:
  struct GeneratorData {
    engine::Promise<T*> promise;
    engine::Ref<T> templateItem;
    engine::Ref<engine::Transform> parent, from, to;
    IdleFramework::CurrencyAmount amount;
  };

  engine::Ref<T> templateItem;
  engine::Ref<engine::Transform> parent;
  engine::Ref<engine::Transform> from;
  engine::Ref<engine::Transform> to;
  std::uint32_t blocks = 10;
  float minThreshold = 10;
  std::uint32_t bellowMinThresholdBlocks = 1;
  float minValue = 1;
  float interval = 0.1f;
  engine::Ref<GeneratorAnimation> animation;

  void Awake() override { playerTransform = GeneratorPlayerTransform(); }
  void OnEnable() override {
    if (!instances.empty()) StartSpawning();
  }
  // The queue stays: pieces not yet spawned come out once enabled again.
  void OnDisable() override {
    StopRoutine(spawnRoutine);
    spawnRoutine = {};
  }
  void OnDestroy() override {
    auto lost = std::move(instances);
    instances.clear();
    for (auto& data : lost) data.promise.Reject("the generator was destroyed before spawning the piece");
  }

  // Overrides that stay in force for every later Generate until Clear().
  GeneratorController& Parent(engine::Transform* t) { return Set(_parent, t); }
  GeneratorController& From(engine::Transform* t) { return Set(_from, t); }
  GeneratorController& To(engine::Transform* t) { return Set(_to, t); }
  GeneratorController& FromPlayer() { return From(playerTransform.get()); }
  GeneratorController& ToPlayer() { return To(playerTransform.get()); }
  GeneratorController& Clear() {
    _instance = nullptr;
    _parent = nullptr;
    _from = nullptr;
    _to = nullptr;
    return *this;
  }

  // The template in use, latched on first use until Clear().
  T* GetTemplate() {
    if (!_instance) _instance = templateItem;
    return _instance.get();
  }
  engine::Transform* Parent() const { return _parent ? _parent.get() : parent.get(); }
  engine::Transform* From() const { return _from ? _from.get() : from ? from.get() : &transform(); }
  engine::Transform* To() const { return _to ? _to.get() : to ? to.get() : &transform(); }

  // One piece of `amount`; resolves with it once its animation is over.
  engine::Promise<T*> Generate(const IdleFramework::CurrencyAmount& amount) {
    GeneratorData data;
    data.templateItem = GetTemplate();
    data.parent = Parent();
    data.from = From();
    data.to = To();
    data.amount = amount.Clone();
    engine::Promise<T*> handle = data.promise;
    instances.push_back(std::move(data));
    if (!spawnRoutine) StartSpawning();
    return handle;
  }

  // Splits `total` into portions and generates one piece per portion;
  // `thenEach` gets each piece when it has arrived, `onLost` each portion
  // whose piece never came. `total` is drawn down to 0.
  void Generate(IdleFramework::CurrencyAmount& total, std::function<void(T*)> thenEach,
                std::function<void(const IdleFramework::CurrencyAmount&)> onLost = {}) {
    if (!(total.value > 0)) return;
    IdleFramework::CurrencyAmount portion = total.Clone();
    std::uint32_t portions = total.value > minThreshold ? blocks : bellowMinThresholdBlocks;
    float piece = portions > 0 ? total.value / static_cast<float>(portions) : total.value;
    if (piece < minValue) piece = minValue;
    while (total.value > 0) {
      float value = total.value < piece ? total.value : piece;
      // A portion of nothing (an underflowing split) would never end the
      // split, nor would one too small to change the rest: the rest goes as
      // one piece then.
      if (!(value > 0) || total.value - value == total.value) value = total.value;
      portion.value = value;
      total.value -= value;
      engine::Promise<T*> handle = Generate(portion);
      handle.Then([thenEach](T* item) {
        if (thenEach) thenEach(item);
      });
      handle.Catch([onLost, lost = portion.Clone()](const std::string&) {
        if (onLost) onLost(lost);
      });
    }
  }

  bool IsSpawning() const { return static_cast<bool>(spawnRoutine); }
  std::size_t QueuedCount() const { return instances.size(); }

 protected:
  virtual void GenerateInstance(GeneratorData& data) {
    if (!animation || !data.templateItem) {
      engine::Log::Error("[Generator] " + sceneObject().Path() + " needs a template item and an animation to generate");
      data.promise.Reject("the generator has no template item or no animation");
      return;
    }
    T* item = GetInstance(data);
    GeneratorAnimationData anim;
    anim.target = &item->transform();
    anim.from = data.from;
    anim.to = data.to;
    engine::Ref<T> spawned = item;
    engine::Promise<T*> promise = data.promise;
    animation->Animate(anim).Then([promise, spawned]() mutable { promise.Resolve(spawned.get()); });
  }

  // A copy of the template under the data's parent.
  virtual T* GetInstance(GeneratorData& data) { return engine::Spawn(*data.templateItem, data.parent.get()); }

  engine::Ref<engine::Transform> playerTransform;
  std::deque<GeneratorData> instances;

 private:
  GeneratorController& Set(engine::Ref<engine::Transform>& slot, engine::Transform* t) {
    slot = t;
    return *this;
  }
  void StartSpawning() {
    if (isActiveAndEnabled()) spawnRoutine = StartRoutine(SpawnRoutine());
  }
  // Spawns keep to a schedule of one per `interval` from the first, rather
  // than waiting `interval` after each: a wait ends on a frame boundary, and
  // rounding every wait up would stretch a burst by a frame per piece.
  engine::Routine SpawnRoutine() {
    double due = engine::World::Current().time().time;
    while (!instances.empty()) {
      GeneratorData data = std::move(instances.front());
      instances.pop_front();
      GenerateInstance(data);
      due += interval;
      co_await engine::WaitUntil{[due] { return engine::World::Current().time().time >= due - 1e-6; }};
    }
  }

  engine::Ref<T> _instance;
  engine::Ref<engine::Transform> _parent, _from, _to;
  engine::RoutineHandle spawnRoutine;
};

// The designer-set fields of every generator type, registered once per T.
template <class T, class Builder>
void RegisterGeneratorFields(Builder& t) {
  using G = GeneratorController<T>;
  t.template Base<engine::Behaviour>();
  t.Field("templateItem", &G::templateItem);
  t.Field("parent", &G::parent);
  t.Field("from", &G::from);
  t.Field("to", &G::to);
  t.Field("blocks", &G::blocks);
  t.Field("minThreshold", &G::minThreshold);
  t.Field("bellowMinThresholdBlocks", &G::bellowMinThresholdBlocks);
  t.Field("minValue", &G::minValue);
  t.Field("interval", &G::interval);
  t.Field("animation", &G::animation);
}
