#pragma once
// Finds a tile's neighbours by probing the physics world and keeps a wall
// up on every side whose neighbour is missing or still locked.
//
// Each wall is a box collider placed over the neighbouring cell: the probe
// (the wall's box, a little smaller) finds the neighbour tile's own collider
// on the "Tile" layer, and the active wall fills the locked cell so that
// nobody walks onto it. A wall's object is switched on and off, so anything
// drawn below it (a fence along the border) goes with it.
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"
#include "game/arcade/TileController.h"

class TileCollisionController : public engine::Behaviour {
 public:
  engine::Ref<TileController> tile;
  // By TileDirection.
  std::vector<engine::Ref<engine::Collider>> colliders = std::vector<engine::Ref<engine::Collider>>(4);
  bool alwaysUpdate = false;
  std::vector<int> directions{0, 1, 2, 3};
  // Empty: the layer named "Tile".
  engine::LayerMask layerMask;

  // The layers probed: the designer's, or the one named "Tile".
  engine::LayerMask LayerMask();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  void UpdateState();
  static void UpdateStateAll();
  void UpdateNeighbors();
  void UpdateColliders();
  // The tile under the probe of `box`; switches the wall on when the side
  // has no tile, and on exactly while that tile is locked otherwise.
  static TileController* ToggleCollider(engine::BoxCollider* box, engine::LayerMask mask, engine::Collider** results);

  static const std::vector<TileCollisionController*>& Tiles() { return tiles; }

 private:
  void TileUnlocked();
  static void SetWall(engine::Collider& wall, bool active);

  engine::Collider* results[1] = {nullptr};
  bool isDirty = false;
  engine::Ref<TileController> subscribed;
  // Every enabled controller, in the order they were enabled.
  static std::vector<TileCollisionController*> tiles;
};
