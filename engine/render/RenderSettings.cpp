/*
 * Computes how much fog hides a point and makes the render settings loadable from scene files. The
 * static objects below register the enums, the fields and the section reader at program start.
 * When a scene has the section, the reader fills a separate set of values and returns a function
 * that puts them in force later.
 */
#include "engine/render/RenderSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/data/Reflect.h"
#include "engine/data/SceneLoader.h"

namespace engine {

float RenderSettings::FogFactor(float d) {
  if (!fog) return 0;
  float visible = 1;
  switch (fogMode) {
    case FogMode::Linear:
      // With start 0 and end 300, a point at 75 is 0.75 visible, so the result is 0.25. An end not
      // beyond the start means no fog, which also avoids dividing by zero.
      visible = fogEndDistance > fogStartDistance ? (fogEndDistance - d) / (fogEndDistance - fogStartDistance) : 1;
      break;
    case FogMode::Exponential: visible = std::exp(-fogDensity * d); break;
    // Squaring thins near fog: at density 0.01 and distance 50 this covers about 0.22, the plain
    // exponential about 0.39.
    case FogMode::ExponentialSquared: visible = std::exp(-(fogDensity * d) * (fogDensity * d)); break;
  }
  // Linear fog leaves 0..1 for points before the start or past the end.
  visible = visible < 0 ? 0 : (visible > 1 ? 1 : visible);
  return 1 - visible;
}

namespace {

EnumRegistration<FogMode> fogEnum("FogMode", {{"Linear", FogMode::Linear},
                                              {"Exponential", FogMode::Exponential},
                                              {"ExponentialSquared", FogMode::ExponentialSquared}});
EnumRegistration<AmbientMode> ambientEnum("AmbientMode", {{"Skybox", AmbientMode::Skybox},
                                                          {"Trilight", AmbientMode::Trilight},
                                                          {"Flat", AmbientMode::Flat}});

TypeRegistration<RenderSettingsValues> sectionType("RenderSettings", [](auto& t) {
  t.Field("fog", &RenderSettingsValues::fog);
  t.Field("fogMode", &RenderSettingsValues::fogMode);
  t.Field("fogColor", &RenderSettingsValues::fogColor);
  t.Field("fogDensity", &RenderSettingsValues::fogDensity);
  t.Field("fogStartDistance", &RenderSettingsValues::fogStartDistance);
  t.Field("fogEndDistance", &RenderSettingsValues::fogEndDistance);
  t.Field("ambientMode", &RenderSettingsValues::ambientMode);
  t.Field("ambientLight", &RenderSettingsValues::ambientLight);
  t.Field("ambientSkyColor", &RenderSettingsValues::ambientSkyColor);
  t.Field("ambientEquatorColor", &RenderSettingsValues::ambientEquatorColor);
  t.Field("ambientGroundColor", &RenderSettingsValues::ambientGroundColor);
  t.Field("ambientIntensity", &RenderSettingsValues::ambientIntensity);
});

struct SectionRegistrar {
  SectionRegistrar() {
    SceneLoader::RegisterSection("renderSettings", [](const json& section, LoadContext& ctx) -> std::function<void()> {
      // Starts from the defaults, not from the settings now in force, so nothing carries over from
      // the previous scene.
      RenderSettingsValues s;
      std::string saved = ctx.objectPath;
      ctx.objectPath = "renderSettings";
      SceneLoader::ReadFields(section, &s, TypeOf<RenderSettingsValues>(), ctx, {});
      ctx.objectPath = saved;
      // Captures a copy, since s is gone by the time this runs. Assigning into current keeps the
      // named references in RenderSettings valid, as they are bound to its fields.
      return [s] { RenderSettings::current = s; };
    });
  }
} sectionRegistrar;

}  // namespace

}  // namespace engine
