/*
 * Draws a world's meshes in one forward pass and keeps their vertex data on the GPU between
 * frames. Render clears the target, gathers a draw list, sets the uniforms that hold for the whole
 * frame, then draws opaque items, transparent items and effects in that order. Undeformed meshes
 * go through Upload, which refills buffers when the mesh or its version changes; meshes with blend
 * weights get a buffer per renderer that is refilled at each draw. Construction, Render and
 * destruction all need the same OpenGL context current.
 */
#include "engine/render/SceneRenderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/EffectRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderLists.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormal;
out vec3 vWorld;
out vec3 vNormal;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = uNormal * aNormal;
  gl_Position = uViewProj * w;
}
)";

// This text has no "#version" line because the constructor puts that and the fog function in front
// of it. Back faces turn their normal round, so both sides of a thin surface are lit. In mode 1
// the ambient colour follows the normal's height: n.y = 0.5 gives half equator and half sky, n.y =
// -1 gives pure ground.
const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform int uAmbientMode;
uniform vec3 uAmbient;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 ambient = uAmbient;
  if (uAmbientMode == 1) {
    ambient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
  }
  float diffuse = max(dot(n, normalize(uToLight)), 0.0);
  vec3 lit = uColor.rgb * (ambient + uLightColor * diffuse);
  fragColor = vec4(ApplyFog(lit, vWorld), uColor.a);
}
)";

// Alpha is dropped. The values go to the program in use, so glUseProgram must come first; a name
// the shader lacks gives location -1, which OpenGL ignores.
void SetColor3(unsigned program, const char* name, const Color& c, float scale = 1) {
  glUniform3f(glGetUniformLocation(program, name), c.r * scale, c.g * scale, c.b * scale);
}

}  // namespace

SceneRenderer::SceneRenderer() {
  program_ = ShaderProgram::Build(kVertex, std::string("#version 330 core\n") + ShaderProgram::FogFunction() + kFragment,
                                  "scene");
  effects_ = std::make_unique<EffectRenderer>();
}

SceneRenderer::~SceneRenderer() {
  for (auto& [_, g] : meshes_) Release(g);
  for (auto& [_, g] : deformed_) Release(g);
  if (program_) glDeleteProgram(program_);
}

// Resetting the entry clears its names and its version, so a second Release does nothing and a
// later Fill makes new buffers.
void SceneRenderer::Release(GpuMesh& g) {
  if (g.vao) glDeleteVertexArrays(1, &g.vao);
  if (g.vbo) glDeleteBuffers(1, &g.vbo);
  if (g.ebo) glDeleteBuffers(1, &g.ebo);
  g = GpuMesh{};
}

// Rewrites all of a mesh's buffers, creating them on the first call. With weights the positions
// come from BlendedVertices, while the normals stay those of the unbent mesh if their count fits.
void SceneRenderer::Fill(GpuMesh& g, const Mesh& mesh, const std::vector<float>* weights) {
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
  }
  std::vector<Vector3> pos = weights ? mesh.BlendedVertices(*weights) : mesh.vertices;
  std::vector<Vector3> normals = mesh.normals;
  // Missing or mismatched normals are worked out on a temporary mesh, because the source is const
  // and the loop below reads one normal per position.
  if (normals.size() != pos.size()) {
    Mesh copy;
    copy.vertices = pos;
    copy.triangles = mesh.triangles;
    copy.RecalculateNormals();
    normals = copy.normals;
  }
  std::vector<float> data;
  data.reserve(pos.size() * 6);
  for (std::size_t i = 0; i < pos.size(); ++i) {
    data.insert(data.end(), {pos[i].x, pos[i].y, pos[i].z, normals[i].x, normals[i].y, normals[i].z});
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_DYNAMIC_DRAW);
  // The vertex array records this binding, so it must be bound first; drawing then needs only the
  // vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(int)),
               mesh.triangles.data(), GL_DYNAMIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  // Each vertex is six floats, position then normal, so the stride is 24 bytes and normals start
  // at byte 12.
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  g.indexCount = static_cast<int>(mesh.triangles.size());
  g.version = mesh.version;
}

SceneRenderer::GpuMesh& SceneRenderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
  // A new entry has an expired source and so counts as stale. The returned reference survives
  // later insertions, since an unordered_map does not move its elements; only erasing the entry
  // ends it.
  GpuMesh& g = meshes_[mesh.get()];
  // A new mesh at the address of a freed one must not reuse its buffers' contents.
  bool stale = g.source.expired() || g.source.lock() != mesh;
  if (stale || g.version != mesh->version) {
    g.source = mesh;
    Fill(g, *mesh, nullptr);
  }
  return g;
}

int SceneRenderer::Render(World& world, const Camera* camera, int width, int height) {
  glViewport(0, 0, width, height);
  Color bg = camera ? camera->backgroundColor : Color(0.19f, 0.30f, 0.47f, 1);
  glClearColor(bg.r, bg.g, bg.b, 1);
  glClearDepth(1.0);
  // glClear obeys the depth mask, so depth writing must be on or the old depth values would stay.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  effectsDrawn_ = 0;
  if (!camera) return 0;

  // Forget buffers of meshes that are gone, now and then.
  if (++frame_ % 300 == 0) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
      if (it->second.source.expired()) {
        Release(it->second);
        it = meshes_.erase(it);
      } else {
        ++it;
      }
    }
  }

  Vector3 camPos = camera->transform().position();
  RenderLists& lists = RenderLists::Of(world);
  DrawList list = DrawList::Gather(lists, camPos);
  std::vector<std::uint64_t> liveDeformed;

  glUseProgram(program_);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Both sides of a triangle are drawn; the fragment shader uses gl_FrontFacing to turn the normal
  // of the back one.
  glDisable(GL_CULL_FACE);
  // Front faces are clockwise in the engine's left-handed world, and the view
  // transform keeps them clockwise on the screen.
  glFrontFace(GL_CW);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  Matrix4x4 viewProj = camera->projectionMatrix() * camera->worldToCameraMatrix();
  glUniformMatrix4fv(glGetUniformLocation(program_, "uViewProj"), 1, GL_FALSE, viewProj.m);

  Light* light = Light::main();
  // The shader wants the direction towards the light, hence the minus. Without a main light, a
  // fixed warm light from above stands in.
  Vector3 toLight = light ? -light->transform().forward() : Vector3(0.3f, 0.8f, -0.5f).normalized();
  Color lightColor = light ? light->color * light->intensity : Color(1, 0.96f, 0.9f, 1);
  glUniform3f(glGetUniformLocation(program_, "uToLight"), toLight.x, toLight.y, toLight.z);
  SetColor3(program_, "uLightColor", lightColor);
  float ai = RenderSettings::ambientIntensity;
  glUniform1i(glGetUniformLocation(program_, "uAmbientMode"), RenderSettings::ambientMode == AmbientMode::Trilight ? 1 : 0);
  // Any mode other than Flat uploads the sky colour here; in Trilight the shader replaces it with
  // the blend of three colours.
  SetColor3(program_, "uAmbient", RenderSettings::ambientMode == AmbientMode::Flat ? RenderSettings::ambientLight
                                                                                    : RenderSettings::ambientSkyColor, ai);
  SetColor3(program_, "uAmbientSky", RenderSettings::ambientSkyColor, ai);
  SetColor3(program_, "uAmbientEquator", RenderSettings::ambientEquatorColor, ai);
  SetColor3(program_, "uAmbientGround", RenderSettings::ambientGroundColor, ai);
  ShaderProgram::SetFogUniforms(program_, camPos);
  int model = glGetUniformLocation(program_, "uModel"), normal = glGetUniformLocation(program_, "uNormal"),
      color = glGetUniformLocation(program_, "uColor");

  int drawn = 0;
  auto draw = [&](const DrawItem& it) {
    GpuMesh* g;
    if (it.weights) {
      // Each draw follows its own Fill at once, so several items of one renderer can share this
      // entry.
      GpuMesh& d = deformed_[it.renderer->instanceId()];
      Fill(d, *it.mesh, it.weights);
      liveDeformed.push_back(it.renderer->instanceId());
      g = &d;
    } else {
      g = &Upload(it.mesh);
    }
    // The inverse transpose keeps normals square to the surface under uneven scale. Its upper 3x3
    // part is taken column by column, skipping elements 3, 7 and 11.
    Matrix4x4 inv = it.model.inverse().transpose();
    float n3[9] = {inv.m[0], inv.m[1], inv.m[2], inv.m[4], inv.m[5], inv.m[6], inv.m[8], inv.m[9], inv.m[10]};
    glUniformMatrix4fv(model, 1, GL_FALSE, it.model.m);
    glUniformMatrix3fv(normal, 1, GL_FALSE, n3);
    glUniform4f(color, it.color.r, it.color.g, it.color.b, it.color.a);
    glBindVertexArray(g->vao);
    glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawn;
  };
  for (auto& it : list.opaque) draw(it);
  // Transparent items are still hidden by nearer opaque ones, but write no depth and so cannot cut
  // out what is drawn after them.
  glDepthMask(GL_FALSE);
  for (auto& it : list.transparent) draw(it);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  effectsDrawn_ = effects_->Render(EffectBatch::Gather(lists, *camera), camPos, viewProj);
  // Buffers of renderers that drew no deformed mesh this frame are freed now; they are refilled at
  // every draw anyway, so keeping them would save no upload.
  for (auto it = deformed_.begin(); it != deformed_.end();) {
    if (std::find(liveDeformed.begin(), liveDeformed.end(), it->first) == liveDeformed.end()) {
      Release(it->second);
      it = deformed_.erase(it);
    } else {
      ++it;
    }
  }
  return drawn;
}

}  // namespace engine
