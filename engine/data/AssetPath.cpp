#include "engine/data/AssetPath.h"

#include <filesystem>

namespace engine {

std::string AssetPath::Problem(const std::string& path) {
  if (path.empty()) return "an empty path names no file";
  if (path.find('\0') != std::string::npos) return "a path holds no NUL character";
  const std::filesystem::path p(path);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory())
    return "\"" + path + "\" is not relative to the assets folder";
  for (const auto& part : p)
    if (part == "..") return "\"" + path + "\" leaves the assets folder";
  return {};
}

}  // namespace engine
