/*
 * Turns the colliders found in a physics step into intents, and a listener that wants one calls
 * Collect in response. Collect listens to the collectible just long enough to hear its OnCollect
 * and passes that on as this trigger's own, so listeners here need not subscribe to single
 * collectibles.
 */
#include "game/arcade/CollectibleTriggerController.h"

#include "engine/data/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "game/arcade/CollectibleController.h"

void CollectibleTriggerController::FixedUpdate() {
  // The results buffer has 10 places, so a crowded step may announce only some of what is in
  // range.
  numResults = engine::Physics::OverlapSphereNonAlloc(transform().position(), radius, results, layerMask.value);
  // The buffer is read by index after every announcement: a listener may
  // collect (and so destroy) what was found, so each entry is looked up again.
  for (int i = 0; i < numResults; ++i) {
    engine::Ref<engine::Collider> hit = results[i];
    results[i] = nullptr;
    if (!hit) continue;
    auto* found = hit->sceneObject().GetComponent<CollectibleController>();
    collectible = found;
    if (!found || found->Collected() || !found->Interactable()) continue;
    CollectEventArgs args;
    args.collectible = found;
    OnCollectIntent.Invoke(this, args);
  }
}

void CollectibleTriggerController::Collect(CollectibleController* target) {
  if (!target || target->Collected()) return;
  // Subscribing must come first: the next call raises OnCollect while it runs, and a later
  // subscription would miss it.
  target->OnCollect.Add(this, &CollectibleTriggerController::OnCollectibleCollect);
  target->Collect(&transform());
}

void CollectibleTriggerController::OnCollectibleCollect(engine::Object* sender, const CollectEventArgs& args) {
  // Unsubscribes before passing the event on, since listeners may destroy the collectible.
  if (args.collectible) args.collectible->OnCollect.Remove(this, &CollectibleTriggerController::OnCollectibleCollect);
  (void)sender;
  OnCollect.Invoke(this, args);
}

static engine::TypeRegistration<CollectibleTriggerController> registration("CollectibleTriggerController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("radius", &CollectibleTriggerController::radius);
  t.Field("layerMask", &CollectibleTriggerController::layerMask);
});
