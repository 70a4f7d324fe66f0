#include "game/save/BaseSavedEntity.h"

#include <exception>
#include <random>

#include "engine/data/Reflect.h"
#include "engine/platform/Log.h"
#include "engine/scene/FaultGuard.h"
#include "engine/scene/Ref.h"
#include "game/save/BaseSaveManager.h"
#include "game/save/SaveData.h"

namespace EntitySaveSystem {

template <class T>
BaseSaveManager<T>* BaseSavedEntity<T>::SaveManager() {
  return nullptr;
}

template <class T>
void BaseSavedEntity<T>::AddListener(ISavedEntityListener* listener) {
  if (!listener) return;
  // Components die before their entity does; a dead one is skipped rather
  // than called through a dangling pointer.
  engine::Ref<engine::Object> life(dynamic_cast<engine::Object*>(listener));
  const bool tracked = static_cast<bool>(life);
  const std::size_t slot = listenerSlots_.size();
  listenerSlots_.push_back(ListenerSlot{listener, std::move(life), tracked});
  onLoadSaveState.AddListener([this, slot](BaseSavedEntity*) {
    if (savedData && listenerSlots_[slot].Reachable()) Load(slot);
  });
  onLoadSaveState.Invoke(this);
}

template <class T>
std::string BaseSavedEntity<T>::Describe(const ListenerSlot& slot) const {
  const engine::Object* object = slot.tracked ? slot.life.get() : nullptr;
  return "saved entity '" + id + "' on '" + sceneObject().Path() + "': " +
         (object ? object->GetType().name : std::string("a listener"));
}

template <class T>
void BaseSavedEntity<T>::Load(std::size_t slot) {
  try {
    listenerSlots_[slot].listener->LoadSavedState(*savedData);
  } catch (...) {
    engine::Log::Error("[SaveManager::LoadData] " + Describe(listenerSlots_[slot]) + " stopped reading its record: " +
                       engine::FaultGuard::MessageOf(std::current_exception()) + "; it keeps its current values for the rest");
  }
}

// The slot is looked up again after the call: a listener may register
// another one, which can move the list.
template <class T>
void BaseSavedEntity<T>::Save(std::size_t slot) {
  try {
    listenerSlots_[slot].listener->SaveState(*savedData);
    // Only written when it changes: this runs for every listener at every save.
    if (listenerSlots_[slot].saveFaultLogged) listenerSlots_[slot].saveFaultLogged = false;
  } catch (...) {
    // Logged once per run of failures: a listener that always throws would
    // otherwise add a line at every save.
    ListenerSlot& failed = listenerSlots_[slot];
    if (failed.saveFaultLogged) return;
    failed.saveFaultLogged = true;
    engine::Log::Error("[SaveManager::SaveData] " + Describe(failed) + " stopped writing its record: " +
                       engine::FaultGuard::MessageOf(std::current_exception()) +
                       "; the keys it had not written keep their last values");
  }
}

template <class T>
void BaseSavedEntity<T>::GetSaveState(SavedEntityData&) {
  // As an event raise: a listener registered meanwhile writes from the next save on.
  const std::size_t count = listenerSlots_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (savedData && listenerSlots_[i].Reachable()) Save(i);
  onSaveState.Invoke(this);
}

template <class T>
void BaseSavedEntity<T>::SetSaveState(std::shared_ptr<SavedEntityData> record) {
  savedData = std::move(record);
  onLoadSaveState.Invoke(this);
}

template <class T>
void BaseSavedEntity<T>::SetDirty(bool dirty) {
  isDirty = dirty;
}

template <class T>
void BaseSavedEntity<T>::OnDestroy() {
  if (!isDirty || ignore || !savedData) return;
  if (BaseSaveManager<T>* manager = SaveManager()) manager->TakeLastValues(*this);
}

template <class T>
void BaseSavedEntity<T>::RegenerateId() {
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  std::uint64_t hi = rng(), lo = rng();
  // Version 4 (random) and the RFC variant bits.
  hi = (hi & ~0xF000ull) | 0x4000ull;
  lo = (lo & ~(0xC000ull << 48)) | (0x8000ull << 48);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  auto put = [&](std::uint64_t v, int from, int count) {
    for (int i = 0; i < count; ++i) text += kHex[(v >> (4 * (from - i))) & 15];
  };
  put(hi, 15, 8);
  text += '-';
  put(hi, 7, 4);
  text += '-';
  put(hi, 3, 4);
  text += '-';
  put(lo, 15, 4);
  text += '-';
  put(lo, 11, 12);
  id = std::move(text);
}

template class BaseSavedEntity<SaveData>;

static engine::TypeRegistration<BaseSavedEntity<SaveData>> registration("BaseSavedEntity", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("id", &BaseSavedEntity<SaveData>::id);
  t.Field("ignore", &BaseSavedEntity<SaveData>::ignore);
  t.Method("RegenerateId", &BaseSavedEntity<SaveData>::RegenerateId);
});

}  // namespace EntitySaveSystem
