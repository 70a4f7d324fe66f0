/*
 * Loads pictures into OpenGL textures on first request and answers later requests from a map keyed
 * by the path as given. Get and the destructor need the OpenGL context current.
 */
#include "engine/render/TextureCache.h"

#include <GL/glew.h>
#include <stb_image.h>

#include "engine/data/AssetPath.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Log.h"

namespace engine {

TextureCache::~TextureCache() {
  for (auto& [_, t] : textures_)
    if (t) glDeleteTextures(1, &t);
}

unsigned TextureCache::Get(const std::string& path) {
  auto it = textures_.find(path);
  if (it != textures_.end()) return it->second;
  unsigned tex = 0;
  int w = 0, h = 0, n = 0;
  std::string abs = SceneLoader::AbsolutePath(path);
  const std::string outside = AssetPath::Problem(path);
  // A path that AssetPath objects to is not opened at all. The 4 asks for RGBA whatever the file
  // holds, matching the upload below.
  unsigned char* pixels = outside.empty() ? stbi_load(abs.c_str(), &w, &h, &n, 4) : nullptr;
  if (!outside.empty()) {
    Log::Warning("The picture " + path + " is not read: " + outside + "; it is drawn as a plain shape");
  } else if (!pixels) {
    Log::Warning("The picture " + path + " could not be read (" + abs + "); it is drawn as a plain shape");
  } else {
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // No mipmaps are uploaded, and the default minifying filter needs them; without this line the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    stbi_image_free(pixels);
  }
  // Failures are stored as 0 too, so a bad file is neither read nor reported again.
  textures_[path] = tex;
  return tex;
}

}  // namespace engine
