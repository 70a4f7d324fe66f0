#pragma once
// What the scene and effect shaders share: building a program from its two
// sources, and the fog of the render settings (GLSL function and uniforms).
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

class ShaderProgram {
 public:
  // Compiles and links; a failure is logged with `what` and the driver's message.
  static unsigned Build(const std::string& vertexSource, const std::string& fragmentSource, const char* what);

  // GLSL: the fog uniforms and `vec3 ApplyFog(vec3 colour, vec3 world)`; a
  // fragment shader puts it after its "#version" line.
  static const char* FogFunction();
  // Uploads the camera position and the fog settings to the bound program.
  static void SetFogUniforms(unsigned program, const Vector3& cameraPosition);
};

}  // namespace engine
