/*
 * Checks the size of an RGBA picture and saves it as a PNG through stb_image_write.
 */
#include "engine/render/PngWriter.h"

#include <stb_image_write.h>

namespace engine {

bool PngWriter::Write(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba,
                      std::string& error) {
  // The cast comes first so that the product is not computed in int. A larger buffer is accepted
  // and its surplus ignored.
  if (width < 1 || height < 1 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
    error = "no picture to write";
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace engine
