#include "engine/data/AssetPath.h"

namespace engine {

// Content paths use '/' on every platform: read as text, without building a
// filesystem path for each file a load names.
std::string AssetPath::Problem(const std::string& path) {
  if (path.empty()) return "an empty path names no file";
  if (path.find('\0') != std::string::npos) return "a path holds no NUL character";
  if (path[0] == '/') return "\"" + path + "\" is not relative to the assets folder";
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return "\"" + path + "\" leaves the assets folder";
    start = end + 1;
  }
  return {};
}

}  // namespace engine
