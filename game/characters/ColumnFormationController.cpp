/*
 * Fills the block row by row in the order of the members list, giving each member a place relative
 * to the formation. Seven members without a fixed column count get three columns, the square root
 * 2.65 rounded up, and so rows of 3, 3 and 1.
 */
#include "game/characters/ColumnFormationController.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Reflect.h"
#include "game/characters/FormationCharacterController.h"

using namespace engine;

void ColumnFormationController::PositionCharacter(FormationCharacterController* character, int row, int col,
                                                  const Vector3& rowOffset, bool instant) {
  SetCharacterPosition(character,
                       Vector3(rowOffset.x + distance.x * col, rowOffset.y, rowOffset.z + distance.z * row), instant);
}

void ColumnFormationController::UpdateFormation(bool instant) {
  const int n = numCharacters();
  if (n == 0) return;
  const int columns = maxColumns > 0 ? maxColumns : static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  int perRow = std::min(columns, n);
  // Half the row's width to the side of offset.x: three members 1 apart start at -1 and stand at
  // -1, 0 and 1.
  float rowX = offset.x + distance.x * (perRow - 1) * -0.5f;
  int remaining = n, row = 0, col = 0;
  for (const auto& member : characters) {
    PositionCharacter(member.get(), row, col, Vector3(rowX, offset.y, offset.z), instant);
    if (++col >= perRow) {
      remaining -= col;
      // Too few are left for a full row, so the next one is narrowed and centred anew before its
      // first member is placed.
      if (remaining < perRow) {
        perRow = remaining;
        rowX = offset.x + distance.x * (remaining - 1) * -0.5f;
      }
      col = 0;
      if (remaining > 0) ++row;
    }
  }
}

static TypeRegistration<ColumnFormationController> registration("ColumnFormationController", [](auto& t) {
  t.template Base<FormationController>();
  t.Field("distance", &ColumnFormationController::distance);
  t.Field("maxColumns", &ColumnFormationController::maxColumns);
});
