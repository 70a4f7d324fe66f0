/*
 * Draws an EffectBatch with one shader program, one vertex array and one buffer, which the
 * constructor creates and the destructor deletes. Each Render call uploads the whole batch, then
 * draws the trail strips followed by the particle triangles from ranges of that single buffer. The
 * GL context must be current for all three.
 */
#include "engine/render/EffectRenderer.h"

#include <GL/glew.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec4 vColor;
void main() {
  vWorld = aPos;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Fog as the lit shader has it, so far effects sink into the same haze.
const char* kFragment = R"(
in vec3 vWorld;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vec4(ApplyFog(vColor.rgb, vWorld), vColor.a);
}
)";

}  // namespace

EffectRenderer::EffectRenderer() {
  // The #version line has to come first in a GLSL source and ApplyFog has to be declared before
  // its use, hence this order of the pieces.
  program_ = ShaderProgram::Build(kVertex, std::string("#version 330 core\n") + ShaderProgram::FogFunction() + kFragment,
                                  "effect");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The attribute layout below relies on tightly packed floats: position at byte 0, colour at byte
  // 12, 28 bytes per vertex.
  static_assert(sizeof(EffectVertex) == 7 * sizeof(float));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
}

EffectRenderer::~EffectRenderer() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

int EffectRenderer::Render(const EffectBatch& batch, const Vector3& camPos, const Matrix4x4& viewProj) {
  const auto& vertices = batch.vertices;
  // An empty batch returns before any GL state is changed.
  if (vertices.empty()) return 0;

  glUseProgram(program_);
  glUniformMatrix4fv(glGetUniformLocation(program_, "uViewProj"), 1, GL_FALSE, viewProj.m);
  ShaderProgram::SetFogUniforms(program_, camPos);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  // Culling is off so that flat ribbons and quads show whichever way they are wound.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The number of vertices can differ with each batch, so the buffer's storage is specified anew
  // each time.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(EffectVertex)), vertices.data(),
               GL_STREAM_DRAW);
  for (auto [first, count] : batch.strips) glDrawArrays(GL_TRIANGLE_STRIP, first, count);
  if (batch.particleVertices > 0) glDrawArrays(GL_TRIANGLES, batch.particleStart, batch.particleVertices);
  glBindVertexArray(0);
  // Depth writes must come back on, as clearing the depth buffer obeys this mask too. Blending
  // stays on and culling off for whatever is drawn next.
  glDepthMask(GL_TRUE);
  return batch.drawn;
}

}  // namespace engine
