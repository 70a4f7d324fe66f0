/*
 * Builds a one-colour canvas under the camera and tweens the alpha of its canvas group. The
 * setters only store a value and raise m_dirty; GetCanvas, which both fades call first, acts on
 * that flag by replacing the overlay. FadeOut leaves the overlay showing at full alpha, while
 * FadeIn starts from full alpha and hides the overlay in a closing callback. The coroutine forms
 * start the same tweens and wait for them to end.
 */
#include "game/core/CameraFade.h"

#include "engine/data/Reflect.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace {
// Compares by squared distance, so 1e-10 means a distance of 0.00001 over the four channels
// together. A step of 1/255 in one channel gives about 0.000015 squared and counts as a change.
bool SameColor(const engine::Color& a, const engine::Color& b) {
  float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}
}  // namespace

void CameraFade::SetFadeColor(const engine::Color& value) {
  if (SameColor(value, m_fadeColor)) return;
  m_fadeColor = value;
  m_dirty = true;
}

void CameraFade::SetFadeDuration(float value) {
  if (value == m_fadeDuration) return;
  m_fadeDuration = value;
  m_dirty = true;
}

void CameraFade::SetCanvasSortingOrder(int value) {
  if (value == m_canvasSortingOrder) return;
  m_canvasSortingOrder = value;
  m_dirty = true;
}

engine::Transform* CameraFade::CameraTransform() const {
  if (m_cameraTransform) return m_cameraTransform.get();
  engine::Camera* cam = engine::Camera::main();
  return cam ? &cam->transform() : nullptr;
}

// Null is a valid value here: it hands the choice back to the main camera.
void CameraFade::SetCameraTransform(engine::Transform* value) {
  if (m_cameraTransform.get() == value) return;
  m_cameraTransform = value;
  m_dirty = true;
}

engine::SceneObject* CameraFade::GetCanvas() {
  if (m_canvasObject && m_dirty) {
    // Hidden at once: the destruction itself waits for the end of the frame.
    m_canvasObject->SetActive(false);
    engine::Destroy(m_canvasObject.get());
    m_canvasObject = nullptr;
    m_dirty = false;
  }
  if (!m_canvasObject) {
    engine::SceneObject* obj = engine::RectTransform::CreateObject("CameraFade Canvas");
    obj->SetActive(false);
    m_canvas = obj->AddComponent<engine::Canvas>();
    m_canvas->sortingOrder = m_canvasSortingOrder;
    auto& rt = static_cast<engine::RectTransform&>(obj->transform());
    rt.SetLocalPosition(engine::Vector3(0, 0, 1));
    rt.SetSizeDelta(engine::Vector2(10, 10));
    m_image = obj->AddComponent<engine::Image>();
    m_image->color = m_fadeColor;
    m_canvasGroup = obj->AddComponent<engine::CanvasGroup>();
    m_canvasGroup->alpha = 0;
    rt.SetParent(CameraTransform(), false);
    m_canvasObject = obj;
    // Built from the current settings: nothing is left to rebuild for.
    m_dirty = false;
  }
  // Chosen again on each call and not only at the build, so a device name that changes between
  // fades takes effect without a rebuild.
  m_canvas->renderMode = engine::Application::loadedDeviceName().empty() ? engine::RenderMode::ScreenSpaceOverlay
                                                                          : engine::RenderMode::WorldSpace;
  return m_canvasObject.get();
}

engine::TweenRef CameraFade::FadeOut(float duration) {
  // Must come first: a rebuild replaces m_canvasGroup, which the lines below write to.
  engine::SceneObject* overlay = GetCanvas();
  if (duration < 0) duration = m_fadeDuration;
  overlay->SetActive(true);
  // A duration of zero leaves nothing to animate, so the end value is set at once.
  m_canvasGroup->alpha = duration > 0 ? 0.0f : 1.0f;
  auto sequence = engine::Tweens::NewSequence();
  sequence->Append(engine::UITweens::Fade(*m_canvasGroup, 1, duration));
  return sequence;
}

engine::TweenRef CameraFade::FadeIn(float duration) {
  engine::SceneObject* overlay = GetCanvas();
  overlay->SetActive(true);
  if (duration < 0) duration = m_fadeDuration;
  m_canvasGroup->alpha = duration > 0 ? 1.0f : 0.0f;
  auto sequence = engine::Tweens::NewSequence();
  // The callback holds the overlay this fade started with, not m_canvasObject: after a rebuild in
  // the meantime it must not hide the new overlay.
  engine::Ref<engine::SceneObject> hide(overlay);
  sequence->Append(engine::UITweens::Fade(*m_canvasGroup, 0, duration)).AppendCallback([hide] {
    if (hide) hide->SetActive(false);
  });
  return sequence;
}

engine::Routine CameraFade::FadeOutCoroutine(float duration) {
  engine::TweenRef t = FadeOut(duration);
  co_await t->WaitForCompletion();
}

engine::Routine CameraFade::FadeInCoroutine(float duration) {
  engine::TweenRef t = FadeIn(duration);
  co_await t->WaitForCompletion();
}

static engine::TypeRegistration<CameraFade> registration("CameraFade", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("fadeColor", &CameraFade::m_fadeColor);
  t.Field("fadeDuration", &CameraFade::m_fadeDuration);
  t.Field("canvasSortingOrder", &CameraFade::m_canvasSortingOrder);
  t.Field("cameraTransform", &CameraFade::m_cameraTransform);
});
