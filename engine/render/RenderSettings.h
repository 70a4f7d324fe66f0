#pragma once
// The scene-wide look: fog and ambient light. A scene file sets them in its
// "renderSettings" section (applied when the scene commits); code may change
// them at any time (environments do).
#include "engine/math/Color.h"

namespace engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3 };

class RenderSettings {
 public:
  static inline bool fog = false;
  static inline FogMode fogMode = FogMode::ExponentialSquared;
  static inline Color fogColor = Color(0.5f, 0.5f, 0.5f, 1);
  static inline float fogDensity = 0.01f;
  static inline float fogStartDistance = 0;
  static inline float fogEndDistance = 300;
  static inline AmbientMode ambientMode = AmbientMode::Flat;
  static inline Color ambientLight = Color(0.21f, 0.23f, 0.26f, 1);
  // Trilight: sky above, equator at the sides, ground below.
  static inline Color ambientSkyColor = Color(0.21f, 0.23f, 0.26f, 1);
  static inline Color ambientEquatorColor = Color(0.11f, 0.13f, 0.13f, 1);
  static inline Color ambientGroundColor = Color(0.05f, 0.04f, 0.03f, 1);
  static inline float ambientIntensity = 1;

  // How much fog covers a point at this distance from the camera (0..1).
  static float FogFactor(float distance);
  static void Reset();
};

}  // namespace engine
