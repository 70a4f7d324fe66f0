/*
 * Turns GLSL text into linked programs and supplies the fog that shaders have in common.
 * FogFunction declares the uniforms and SetFogUniforms fills them by name, so the two must be
 * changed together. Failures are logged, and the caller still gets the program's name back.
 */
#include "engine/render/ShaderProgram.h"

#include <GL/glew.h>

#include "engine/platform/Log.h"
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {

// The shader is returned even when compiling failed; the link in Build then fails too and is
// logged as well.
unsigned Compile(GLenum kind, const char* src, const char* what) {
  unsigned s = glCreateShader(kind);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  int ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error(std::string("The ") + what + " shader did not compile: " + log);
  }
  return s;
}

}  // namespace

unsigned ShaderProgram::Build(const std::string& vertexSource, const std::string& fragmentSource, const char* what) {
  unsigned vs = Compile(GL_VERTEX_SHADER, vertexSource.c_str(), what);
  unsigned fs = Compile(GL_FRAGMENT_SHADER, fragmentSource.c_str(), what);
  unsigned program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  int ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    Log::Error(std::string("The ") + what + " shader did not link: " + log);
  }
  // An attached shader is only marked for deletion here; OpenGL frees it when the program is
  // deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  return program;
}

// Works out how much of the surface colour stays visible at distance d. Linear fog from 10 to 50
// leaves (50 - 20) / 40 = 0.75 at d = 20. With density 0.02 and d = 50, both exponential forms
// leave exp(-1), about 0.37. The lower bound of 0.0001 avoids dividing by zero when start and end
// are equal.
const char* ShaderProgram::FogFunction() {
  return R"(
uniform vec3 uCamera;
uniform int uFog;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uFogStart;
uniform float uFogEnd;
vec3 ApplyFog(vec3 c, vec3 world) {
  if (uFog == 0) return c;
  float d = length(world - uCamera);
  float visible = 1.0;
  if (uFogMode == 1) visible = (uFogEnd - d) / max(uFogEnd - uFogStart, 0.0001);
  else if (uFogMode == 2) visible = exp(-uFogDensity * d);
  else visible = exp(-(uFogDensity * d) * (uFogDensity * d));
  return mix(uFogColor, c, clamp(visible, 0.0, 1.0));
}
)";
}

void ShaderProgram::SetFogUniforms(unsigned program, const Vector3& camPos) {
  glUniform3f(glGetUniformLocation(program, "uCamera"), camPos.x, camPos.y, camPos.z);
  glUniform1i(glGetUniformLocation(program, "uFog"), RenderSettings::fog ? 1 : 0);
  // The enum's number goes straight to the shader, so its order must match the tests there: 1
  // linear, 2 exponential, anything else squared exponential.
  glUniform1i(glGetUniformLocation(program, "uFogMode"), static_cast<int>(RenderSettings::fogMode));
  const Color& fog = RenderSettings::fogColor;
  glUniform3f(glGetUniformLocation(program, "uFogColor"), fog.r, fog.g, fog.b);
  glUniform1f(glGetUniformLocation(program, "uFogDensity"), RenderSettings::fogDensity);
  glUniform1f(glGetUniformLocation(program, "uFogStart"), RenderSettings::fogStartDistance);
  glUniform1f(glGetUniformLocation(program, "uFogEnd"), RenderSettings::fogEndDistance);
}

}  // namespace engine
