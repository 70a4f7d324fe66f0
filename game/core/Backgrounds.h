#pragma once
// The environment a level is dressed in.
enum class Backgrounds {
  None = 0,
  Building1 = 1,
  Building2 = 2,
  Mountains1 = 3,
  Mountains2 = 4,
  Water1CopyFromScene = 5,
  Water2CopyFromScene = 6,
};
