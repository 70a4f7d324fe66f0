#pragma once
// Covers the whole view with one colour and fades it in and out (the stage
// manager hides stage changes with it). The overlay is built at the first
// fade, kept between fades, and rebuilt at the next fade once a setting changed.
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/core/Singleton.h"

class CameraFade : public Singleton<CameraFade> {
 public:
  engine::Color fadeColor() const { return m_fadeColor; }
  void SetFadeColor(const engine::Color& value);
  float fadeDuration() const { return m_fadeDuration; }
  void SetFadeDuration(float value);
  int canvasSortingOrder() const { return m_canvasSortingOrder; }
  void SetCanvasSortingOrder(int value);
  // The camera the overlay hangs from: the main camera's when none was set.
  engine::Transform* CameraTransform() const;
  void SetCameraTransform(engine::Transform* value);
  void SetDirty() { m_dirty = true; }

  // The overlay's object, built (or rebuilt after a change) as needed.
  engine::SceneObject* GetCanvas();
  // The view goes to the colour; a negative duration means fadeDuration.
  engine::TweenRef FadeOut(float duration);
  // The colour clears from the view, then the overlay is hidden.
  engine::TweenRef FadeIn(float duration);
  engine::Routine FadeOutCoroutine(float duration);
  engine::Routine FadeInCoroutine(float duration);

  engine::Color m_fadeColor = engine::Color(0, 0, 0, 1);
  float m_fadeDuration = 0.3f;
  int m_canvasSortingOrder = 1000;
  engine::Ref<engine::SceneObject> m_canvasObject;
  engine::Ref<engine::Canvas> m_canvas;
  engine::Ref<engine::Image> m_image;
  engine::Ref<engine::CanvasGroup> m_canvasGroup;
  engine::Ref<engine::Transform> m_cameraTransform;
  bool m_dirty = false;
};
