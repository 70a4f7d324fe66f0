#pragma once
// Writes screenshots.
#include <string>
#include <vector>

namespace engine {

class PngWriter {
 public:
  // RGBA pixels, top row first. False (and `error` says why) when the file
  // cannot be written.
  static bool Write(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba,
                    std::string& error);
};

}  // namespace engine
