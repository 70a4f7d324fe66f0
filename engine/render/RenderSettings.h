#pragma once
// The scene-wide look: fog and ambient light. A scene file sets them in its
// "renderSettings" section (applied when the scene commits); code may change
// them at any time (environments do).
#include "engine/math/Color.h"

namespace engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3 };

// Every setting with its default, declared once: the scene file's section
// reads into one of these, and a reset puts a fresh one in place.
struct RenderSettingsValues {
  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor = Color(0.5f, 0.5f, 0.5f, 1);
  float fogDensity = 0.01f;
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  AmbientMode ambientMode = AmbientMode::Flat;
  Color ambientLight = Color(0.21f, 0.23f, 0.26f, 1);
  // Trilight: sky above, equator at the sides, ground below.
  Color ambientSkyColor = Color(0.21f, 0.23f, 0.26f, 1);
  Color ambientEquatorColor = Color(0.11f, 0.13f, 0.13f, 1);
  Color ambientGroundColor = Color(0.05f, 0.04f, 0.03f, 1);
  float ambientIntensity = 1;
};

class RenderSettings {
 public:
  static inline RenderSettingsValues current;
  // The settings by name, as code reads and changes them.
  static inline bool& fog = current.fog;
  static inline FogMode& fogMode = current.fogMode;
  static inline Color& fogColor = current.fogColor;
  static inline float& fogDensity = current.fogDensity;
  static inline float& fogStartDistance = current.fogStartDistance;
  static inline float& fogEndDistance = current.fogEndDistance;
  static inline AmbientMode& ambientMode = current.ambientMode;
  static inline Color& ambientLight = current.ambientLight;
  static inline Color& ambientSkyColor = current.ambientSkyColor;
  static inline Color& ambientEquatorColor = current.ambientEquatorColor;
  static inline Color& ambientGroundColor = current.ambientGroundColor;
  static inline float& ambientIntensity = current.ambientIntensity;

  // How much fog covers a point at this distance from the camera (0..1).
  static float FogFactor(float distance);
  static void Reset() { current = RenderSettingsValues{}; }
};

}  // namespace engine
