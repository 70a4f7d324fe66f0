#pragma once
// Named values of a material, as content files list them.
#include <string>

#include "engine/math/Color.h"

namespace engine {

struct MaterialColor {
  std::string name;
  Color value = Color::white();
};

struct MaterialFloat {
  std::string name;
  float value = 0;
};

struct MaterialTexture {
  std::string name;
  // Relative to the assets folder.
  std::string path;
};

}  // namespace engine
