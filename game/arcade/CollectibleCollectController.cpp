/*
 * Answers the trigger in two rounds. An intent that passes CanCollect goes back through the
 * trigger's Collect, which marks the collectible and leads to OnCollect; that second event reaches
 * TryCollect, which claims the piece, runs the inherited behaviour and clears away the
 * collectible. Other controllers may listen to the same trigger, so acceptance is tested again in
 * each round and the claim settles who gets the piece.
 */
#include "game/arcade/CollectibleCollectController.h"

#include "engine/data/Reflect.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

void CollectibleCollectController::OnEnable() {
  if (!trigger) return;
  trigger->OnCollectIntent.Add(this, &CollectibleCollectController::OnCollectIntent);
  trigger->OnCollect.Add(this, &CollectibleCollectController::OnCollect);
  subscribed = trigger;
}

void CollectibleCollectController::OnDisable() {
  if (!subscribed) return;
  subscribed->OnCollectIntent.Remove(this, &CollectibleCollectController::OnCollectIntent);
  subscribed->OnCollect.Remove(this, &CollectibleCollectController::OnCollect);
  subscribed = nullptr;
}

bool CollectibleCollectController::CanCollect() { return CanCollectAny(); }

bool CollectibleCollectController::CanCollect(CollectibleController* item) {
  if (!item || !item->resource || item->resource->Claimed()) return false;
  return CanCollect() && item->resource->IsResourceType(resourceType.get());
}

void CollectibleCollectController::OnCollectIntent(engine::Object*, const CollectEventArgs& args) {
  if (subscribed && CanCollect(args.collectible)) subscribed->Collect(args.collectible);
}

void CollectibleCollectController::OnCollect(engine::Object*, const CollectEventArgs& args) {
  if (CanCollect(args.collectible)) TryCollect(args.collectible);
}

bool CollectibleCollectController::TryCollect(CollectibleController* item) {
  // Claim comes last because it changes the piece: failing an earlier test must not leave it
  // claimed.
  if (!CanCollect(item) || !item->resource->Claim()) return false;
  ResourceController& piece = *item->resource;
  // Decides what may be destroyed below: when piece and collectible share one object, destroying
  // that object would take the travelling piece with it.
  const bool pieceOnCollectible = &piece.sceneObject() == &item->sceneObject();
  Run(piece);
  if (behaviour == CollectBehaviourType::Generate) {
    // Its amount now travels with the generated pieces.
    engine::Destroy(&piece.sceneObject());
    engine::Destroy(&item->sceneObject());
  } else if (!pieceOnCollectible) {
    // The collect pull and the stack push have already moved the piece out.
    engine::Destroy(&item->sceneObject());
  } else {
    // The piece is the collectible's own object: it lives on (flying in,
    // or on the pile) and only stops being a collectible.
    if (auto* body = item->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    engine::Destroy(item);
  }
  return true;
}

static engine::TypeRegistration<CollectibleCollectController> registration("CollectibleCollectController", [](auto& t) {
  t.template Base<CollectControllerBase>();
  t.Field("trigger", &CollectibleCollectController::trigger);
});
