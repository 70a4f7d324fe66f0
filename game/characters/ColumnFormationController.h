#pragma once
// Members in rows behind the anchor: `distance.x` apart sideways, rows
// `distance.z` apart (backwards with the default), each row centred on
// offset.x, the last and shorter row centred on its own count. Without a
// fixed column count the block is square-ish (the square root of the count,
// rounded up).
#include "game/characters/FormationController.h"

class ColumnFormationController : public FormationController {
 public:
  engine::Vector3 distance{1, 0, -1};
  int maxColumns = -1;

  void PositionCharacter(FormationCharacterController* character, int row, int col, const engine::Vector3& rowOffset,
                         bool instant);

 protected:
  void UpdateFormation(bool instant) override;
};
