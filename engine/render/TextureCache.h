#pragma once
// Pictures for sprites, read from the assets folder once and kept on the GPU.
// A file that cannot be read is reported once and drawn as a plain shape.
#include <string>
#include <unordered_map>

namespace engine {

class TextureCache {
 public:
  ~TextureCache();
  // The OpenGL texture of the file (relative to the assets folder); 0 when it
  // could not be read.
  unsigned Get(const std::string& path);

 private:
  std::unordered_map<std::string, unsigned> textures_;
};

}  // namespace engine
