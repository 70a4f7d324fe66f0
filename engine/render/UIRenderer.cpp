/*
 * Paints the canvases with Dear ImGui, used here as a drawing backend without windows of its own.
 * Each Render opens an ImGui frame, lets the visible graphics paint into the background draw list,
 * then sends the result to OpenGL.
 */
#include "engine/render/UIRenderer.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "engine/render/Camera.h"
#include "engine/render/ImGuiPainter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIWalk.h"

namespace engine {

UIRenderer::UIRenderer() : textures_(std::make_unique<TextureCache>()) {
  // The font atlas is passed in, so it stays FontLibrary's and DestroyContext does not free it.
  ImGuiContext* ctx = ImGui::CreateContext(&FontLibrary::atlas());
  context_ = ctx;
  ImGui::SetCurrentContext(ctx);
  ImGuiIO& io = ImGui::GetIO();
  // Null names keep ImGui from writing its settings and log files.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui_ImplOpenGL3_Init("#version 330 core");
}

UIRenderer::~UIRenderer() {
  ImGui::SetCurrentContext(static_cast<ImGuiContext*>(context_));
  // The backend keeps its state in the context, so it must shut down before the context is
  // destroyed.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext(static_cast<ImGuiContext*>(context_));
}

int UIRenderer::Render(int width, int height, float deltaTime) {
  ImGui::SetCurrentContext(static_cast<ImGuiContext*>(context_));
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  // ImGui needs a positive time step, so a paused or first frame with 0 counts as 1/60 second.
  io.DeltaTime = deltaTime > 0 ? deltaTime : 1.0f / 60.0f;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  ImDrawList* list = ImGui::GetBackgroundDrawList();
  ImGuiPainter painter(*list, *textures_, static_cast<float>(height));
  int painted = 0;
  for (Canvas* canvas : UISystem::Get().RootCanvasesInDrawOrder()) {
    const Camera* cam = canvas->isOverlay() ? nullptr : canvas->eventCamera();
    // A canvas in the world cannot be placed on the screen without a camera, so it is skipped.
    if (!canvas->isOverlay() && !cam) continue;
    // A canvas in the world is painted over the scene, out of reach of the
    // scene's fog: it fades as the fog would cover it there, or distant
    // labels would hang sharp in the sky above a fogged horizon.
    const float seen =
        cam ? 1 - RenderSettings::FogFactor(Vector3::Distance(cam->transform().position(), canvas->transform().position()))
            : 1;
    if (seen <= 0.01f) continue;
    UIWalk::Graphics(*canvas, [&](Graphic& g, const UIElementState& s) {
      if (s.alpha <= 0) return;
      UIPaintContext ctx;
      ctx.localToWorld = g.transform().localToWorldMatrix();
      ctx.camera = cam;
      // Fog multiplies the element's own alpha: 0.5 at a fog factor of 0.4 becomes 0.5 * 0.6 =
      // 0.3.
      ctx.alpha = s.alpha * seen;
      g.Paint(painter, ctx);
      ++painted;
    });
  }
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  return painted;
}

}  // namespace engine
