/*
 * Works out how many screen pixels an interface unit takes and makes a root overlay canvas cover
 * the screen at that scale. OnEnable registers the canvas with UISystem and sets an overlay root's
 * size at once, while UpdateCanvasRect later sets its full pose as well. Nested canvases are told
 * from roots by walking the parents for active, enabled canvases, so switching a canvas on or off
 * can change which one is the root.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

float Canvas::scaleFactor() const {
  // ScreenSpaceCamera counts as an overlay here and is scaled like one.
  if (!isOverlay()) return 1;
  // A reference side of zero or less would break the division and logarithm below, so the constant
  // factor is used instead.
  if (scaleMode == CanvasScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
    return constantScaleFactor > 0 ? constantScaleFactor : 1;
  // A blend in log space, so that halving one side and doubling the other cancels out.
  float w = std::log2(static_cast<float>(Application::screenWidth()) / referenceResolution.x);
  float h = std::log2(static_cast<float>(Application::screenHeight()) / referenceResolution.y);
  // Clamped to 0..1, so that the blend never goes beyond either side's own ratio.
  float m = matchWidthOrHeight < 0 ? 0 : (matchWidthOrHeight > 1 ? 1 : matchWidthOrHeight);
  // With a 1080x1920 reference on a 2160x1920 screen, w = 1 and h = 0; m = 0.5 gives 2^0.5, about
  // 1.41.
  return std::exp2(w + (h - w) * m);
}

// Leaves screen-size scaling for good until scaleMode is set back. A factor of zero or less is
// stored, but scaleFactor() then answers 1.
void Canvas::SetScaleFactor(float factor) {
  scaleMode = CanvasScaleMode::ConstantPixelSize;
  constantScaleFactor = factor;
  UpdateCanvasRect();
}

Canvas* Canvas::Enclosing(const SceneObject& obj) {
  // Asked for every canvas at every layout pass and ray cast: no lists made.
  for (const SceneObject* o = &obj; o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* canvas = ComponentAs<Canvas>(c.get()); canvas && canvas->isActiveAndEnabled()) return canvas;
  return nullptr;
}

bool Canvas::isRootCanvas() const {
  const SceneObject* parent = sceneObject().parent();
  return !parent || !Enclosing(*parent);
}

// Keeps walking after a match, so the topmost active canvas wins; without one above, the canvas is
// its own root.
Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (SceneObject* p = sceneObject().parent(); p; p = p->parent())
    for (const auto& c : p->components())
      if (auto* canvas = ComponentAs<Canvas>(c.get()); canvas && canvas->isActiveAndEnabled()) root = canvas;
  return root;
}

Camera* Canvas::eventCamera() const {
  if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (worldCamera) return worldCamera.get();
  return Camera::main();
}

// Nested and world-space canvases keep their own pose and only get the optional refresh. Each
// setter runs only when its value differs, so a canvas already in place is not touched again.
void Canvas::UpdateCanvasRect(bool replaceTree) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  if (isOverlay() && isRootCanvas()) {
    float s = scaleFactor();
    float w = static_cast<float>(Application::screenWidth()), h = static_cast<float>(Application::screenHeight());
    Transform* parent = rt->parent();
    Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
    // A parent scale of nearly zero is taken as 1, to keep the division finite.
    auto safe = [](float v) { return std::fabs(v) < 1e-12f ? 1.0f : v; };
    // Dividing by the parent's scale cancels it: s = 2 under a parent scaled by 4 gives a local
    // scale of 0.5.
    Vector3 local(s / safe(ps.x), s / safe(ps.y), s / safe(ps.z));
    if (!(rt->localScale() == local)) rt->SetLocalScale(local);
    if (!(rt->rotation() == Quaternion::identity())) rt->SetRotation(Quaternion::identity());
    // The size is in interface units: 2160 pixels at s = 2 make 1080 units, which the scale turns
    // back into 2160 pixels.
    Vector2 size(w / s, h / s);
    // With both anchors at one point, sizeDelta is the whole size and not an addition to the
    // parent's.
    if (!(rt->anchorMin() == Vector2()) || !(rt->anchorMax() == Vector2())) rt->SetAnchors(Vector2(), Vector2());
    if (!(rt->pivot() == Vector2(0.5f, 0.5f))) rt->SetPivot(Vector2(0.5f, 0.5f));
    if (!(rt->sizeDelta() == size)) rt->SetSizeDelta(size);
    // The pose is the screen's, in world space, whatever the parent: the
    // anchored position is worked back from it so that re-placing keeps it.
    Vector3 centre(w * 0.5f, h * 0.5f, 0);
    if (!(rt->position() == centre)) rt->SetPosition(centre);
    Vector3 lp = rt->localPosition();
    Vector2 offset;
    // Anchors at zero mean the parent's lower left corner, while the local position counts from
    // its pivot. A parent rectangle whose min is (-50, -50) turns local (0, 0) into anchored (50,
    // 50).
    if (auto* pr = ComponentAs<RectTransform>(parent)) offset = pr->rect().min();
    Vector2 anchored = Vector2(lp.x, lp.y) - offset;
    if (!(rt->anchoredPosition() == anchored)) rt->SetAnchoredPosition(anchored);
  }
  if (replaceTree) rt->Refresh();
}

void Canvas::OnEnable() {
  UISystem::Get().AddCanvas(this);
  // The overlay's size is known at once, so children made next are laid out
  // right; its pose waits for the layout pass (or a ray cast), so that code
  // making a world-space canvas can switch the mode before anything moves.
  RectTransform* rt = rectTransform();
  if (!rt) return;
  if (isOverlay() && isRootCanvas()) {
    float s = scaleFactor();
    rt->SetAnchors(Vector2(), Vector2());
    rt->SetSizeDelta(Vector2(static_cast<float>(Application::screenWidth()) / s,
                             static_cast<float>(Application::screenHeight()) / s));
  }
  rt->Refresh();
}

void Canvas::OnDisable() { UISystem::Get().RemoveCanvas(this); }

static EnumRegistration<RenderMode> renderModeEnum("RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                                                  {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                                                  {"WorldSpace", RenderMode::WorldSpace}});
static EnumRegistration<CanvasScaleMode> scaleModeEnum("CanvasScaleMode",
                                                       {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                                        {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});

static TypeRegistration<Canvas> registration("Canvas", [](auto& t) {
  t.template Base<UIBehaviour>();
  t.Field("renderMode", &Canvas::renderMode);
  t.Field("sortingOrder", &Canvas::sortingOrder);
  t.Field("worldCamera", &Canvas::worldCamera);
  t.Field("scaleMode", &Canvas::scaleMode);
  t.Field("referenceResolution", &Canvas::referenceResolution);
  t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  t.Field("constantScaleFactor", &Canvas::constantScaleFactor);
});

}  // namespace engine
