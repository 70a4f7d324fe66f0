/*
 * Links a tile to its neighbours and sets the walls between them. The first update probes each
 * side, stores what it finds in the tile, then sets the walls from those stored links. After that
 * an unlock only refreshes the walls of the neighbours, without a new probe, unless alwaysUpdate
 * is set or UpdateState is called. The shared list of enabled controllers lets UpdateStateAll
 * refresh them together.
 */
#include "game/arcade/TileCollisionController.h"

#include <algorithm>
#include <span>

#include "engine/data/Reflect.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/ObjectExtensions.h"

std::vector<TileCollisionController*> TileCollisionController::tiles;

engine::LayerMask TileCollisionController::LayerMask() {
  // The looked-up mask is kept in the field, so the name is resolved once; while it stays 0 the
  // lookup is repeated, but the warning is given only once for all controllers.
  if (layerMask.value != 0) return layerMask;
  layerMask = engine::LayerMask::GetMask({"Tile"});
  if (layerMask.value == 0) {
    static bool warned = false;
    if (!warned)
      engine::Log::Warning("[Tile] no physics layer is named \"Tile\" and " + sceneObject().Path() +
                           " sets no layer mask: its tiles find no neighbours and keep every wall up");
    warned = true;
  }
  return layerMask;
}

void TileCollisionController::Awake() {
  // Content may give a list of another length; the sides index four slots.
  colliders.resize(4);
  isDirty = true;
  if (tile) {
    tile->onUnlock.AddListener(this, &TileCollisionController::TileUnlocked);
    // Remembered apart from tile, so that OnDestroy removes the listener from the tile it was
    // added to even if tile has been changed since.
    subscribed = tile;
  }
}

void TileCollisionController::OnDestroy() {
  if (subscribed) subscribed->onUnlock.RemoveListener(this, &TileCollisionController::TileUnlocked);
  subscribed = nullptr;
}

void TileCollisionController::OnEnable() { tiles.push_back(this); }

void TileCollisionController::OnDisable() { std::erase(tiles, this); }

void TileCollisionController::Update() {
  if (!alwaysUpdate && !isDirty) return;
  isDirty = false;
  // Neighbours go first, because the walls are set from the links this stores.
  UpdateNeighbors();
  UpdateColliders();
}

void TileCollisionController::UpdateState() {
  UpdateNeighbors();
  UpdateColliders();
}

void TileCollisionController::UpdateStateAll() {
  // A copy: a wall switched off may disable controllers below it.
  std::vector<TileCollisionController*> all = tiles;
  // A controller that left the list during the loop is skipped; the search compares pointers only
  // and does not touch it.
  for (TileCollisionController* c : all)
    if (std::find(tiles.begin(), tiles.end(), c) != tiles.end()) c->UpdateState();
}

void TileCollisionController::UpdateNeighbors() {
  if (!tile) return;
  engine::LayerMask mask = LayerMask();
  for (int d : directions) {
    if (d < 0 || d >= static_cast<int>(colliders.size())) continue;
    // A collider of another shape gives null here: the side is stored as having no neighbour, and
    // UpdateColliders then puts its wall up.
    auto* box = dynamic_cast<engine::BoxCollider*>(colliders[d].get());
    tile->SetNeighbor(d, ToggleCollider(box, mask, results));
  }
}

TileController* TileCollisionController::ToggleCollider(engine::BoxCollider* box, engine::LayerMask mask,
                                                        engine::Collider** results) {
  if (!box) return nullptr;
  engine::Transform& t = box->transform();
  // A little smaller than the cell, so the cells beside it, which touch it,
  // are not found.
  engine::Vector3 half = box->size * 0.5f - engine::Vector3(0.1f, 0.1f, 0.1f);
  // The box is given by half its size: a side of 2 becomes 1 - 0.1 = 0.9. One result slot is
  // enough, as a side has one neighbour, and trigger colliders count as hits.
  int hits = engine::Physics::OverlapBoxNonAlloc(t.position(), half, std::span<engine::Collider*>(results, 1),
                                                 t.rotation(), mask.value, engine::QueryTriggerInteraction::Collide);
  if (hits == 0 || !results[0]) {
    SetWall(*box, true);
    return nullptr;
  }
  TileController* neighbor = results[0]->GetComponentInParent<TileController>(true);
  // A hit without a tile above it is treated like a missing neighbour, so the wall stays up.
  SetWall(*box, !neighbor || !neighbor->Unlocked());
  return neighbor;
}

void TileCollisionController::UpdateColliders() {
  if (!tile || !sceneObject().activeInHierarchy()) return;
  for (std::size_t d = 0; d < colliders.size() && d < 4; ++d) {
    if (!colliders[d]) continue;
    TileController* neighbor = tile->Neighbor(static_cast<int>(d));
    SetWall(*colliders[d], !neighbor || !neighbor->Unlocked());
  }
}

void TileCollisionController::SetWall(engine::Collider& wall, bool active) {
  ObjectExtensions::ToggleActive(wall.sceneObject(), active);
}

// A tile's own walls depend on its neighbours, so its unlock changes the walls that face it from
// the other side. Those belong to the neighbours' controllers, which are looked up on the
// neighbour tiles' own objects.
void TileCollisionController::TileUnlocked() {
  if (!tile) return;
  for (const auto& n : tile->Neighbors())
    if (n)
      if (auto* other = n->GetComponent<TileCollisionController>()) other->UpdateColliders();
}

static engine::TypeRegistration<TileCollisionController> registration("TileCollisionController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Required("tile", &TileCollisionController::tile);
  t.Field("colliders", &TileCollisionController::colliders);
  t.Field("alwaysUpdate", &TileCollisionController::alwaysUpdate);
  t.Field("layerMask", &TileCollisionController::layerMask);
});
