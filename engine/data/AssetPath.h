#pragma once
// Paths in content files (scenes of the build list, templates, data assets,
// controllers, clips, pictures) name files under the assets folder, relative
// to it, and never leave it.
#include <string>

namespace engine {

struct AssetPath {
  // Empty when `path` stays inside the assets folder; otherwise why not.
  static std::string Problem(const std::string& path);
};

}  // namespace engine
