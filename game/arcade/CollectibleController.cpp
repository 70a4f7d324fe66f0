#include "game/arcade/CollectibleController.h"

#include <algorithm>

#include "engine/data/Reflect.h"
#include "engine/scene/Time.h"

void CollectibleController::Awake() {
  readyAt = engine::Time::time() + std::max(collectDelay, 0.0f);
  interactable = collectDelay <= 0;
}

void CollectibleController::OnEnable() {
  if (std::find(collectibles.begin(), collectibles.end(), this) == collectibles.end()) collectibles.push_back(this);
  // Routines stop while the object is inactive, so the wait is armed again
  // for what is left of the delay each time the collectible comes back.
  if (!interactable) {
    double left = readyAt - engine::Time::time();
    if (left <= 0) interactable = true;
    else StartRoutine(WaitForDelay(static_cast<float>(left)));
  }
}

void CollectibleController::OnDisable() {
  std::erase_if(collectibles, [this](const engine::Ref<CollectibleController>& c) { return !c || c == this; });
}

engine::Routine CollectibleController::WaitForDelay(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  interactable = true;
}

void CollectibleController::Collect(engine::Transform* target) {
  (void)target;
  if (collected) return;
  collected = true;
  CollectEventArgs args;
  args.collectible = this;
  OnCollect.Invoke(this, args);
}

void CollectibleController::CollectAll(engine::Transform* target) {
  // A snapshot: collecting raises events whose listeners destroy, disable
  // and spawn collectibles, which changes the registry under the walk.
  std::vector<engine::Ref<CollectibleController>> snapshot = collectibles;
  for (auto& c : snapshot)
    if (c) c->Collect(target);
  // Only what was walked leaves; a collectible enabled meanwhile stays listed.
  std::erase_if(collectibles, [&](const engine::Ref<CollectibleController>& c) {
    return !c || std::find(snapshot.begin(), snapshot.end(), c) != snapshot.end();
  });
}

std::vector<CollectibleController*> CollectibleController::GetAllCollectibles() {
  std::vector<CollectibleController*> out;
  for (auto& c : collectibles)
    if (c) out.push_back(c.get());
  return out;
}

static engine::TypeRegistration<CollectibleController> registration("CollectibleController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("resource", &CollectibleController::resource);
  t.Field("collectDelay", &CollectibleController::collectDelay);
});
