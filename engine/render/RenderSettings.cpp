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
      visible = fogEndDistance > fogStartDistance ? (fogEndDistance - d) / (fogEndDistance - fogStartDistance) : 1;
      break;
    case FogMode::Exponential: visible = std::exp(-fogDensity * d); break;
    case FogMode::ExponentialSquared: visible = std::exp(-(fogDensity * d) * (fogDensity * d)); break;
  }
  visible = visible < 0 ? 0 : (visible > 1 ? 1 : visible);
  return 1 - visible;
}

void RenderSettings::Reset() {
  fog = false;
  fogMode = FogMode::ExponentialSquared;
  fogColor = Color(0.5f, 0.5f, 0.5f, 1);
  fogDensity = 0.01f;
  fogStartDistance = 0;
  fogEndDistance = 300;
  ambientMode = AmbientMode::Flat;
  ambientLight = ambientSkyColor = Color(0.21f, 0.23f, 0.26f, 1);
  ambientEquatorColor = Color(0.11f, 0.13f, 0.13f, 1);
  ambientGroundColor = Color(0.05f, 0.04f, 0.03f, 1);
  ambientIntensity = 1;
}

namespace {

// The "renderSettings" section of a scene file, read like a record.
struct RenderSettingsSection {
  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor = Color(0.5f, 0.5f, 0.5f, 1);
  float fogDensity = 0.01f;
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  AmbientMode ambientMode = AmbientMode::Flat;
  Color ambientLight = Color(0.21f, 0.23f, 0.26f, 1);
  Color ambientSkyColor = Color(0.21f, 0.23f, 0.26f, 1);
  Color ambientEquatorColor = Color(0.11f, 0.13f, 0.13f, 1);
  Color ambientGroundColor = Color(0.05f, 0.04f, 0.03f, 1);
  float ambientIntensity = 1;
};

EnumRegistration<FogMode> fogEnum("FogMode", {{"Linear", FogMode::Linear},
                                              {"Exponential", FogMode::Exponential},
                                              {"ExponentialSquared", FogMode::ExponentialSquared}});
EnumRegistration<AmbientMode> ambientEnum("AmbientMode", {{"Skybox", AmbientMode::Skybox},
                                                          {"Trilight", AmbientMode::Trilight},
                                                          {"Flat", AmbientMode::Flat}});

TypeRegistration<RenderSettingsSection> sectionType("RenderSettings", [](auto& t) {
  t.Field("fog", &RenderSettingsSection::fog);
  t.Field("fogMode", &RenderSettingsSection::fogMode);
  t.Field("fogColor", &RenderSettingsSection::fogColor);
  t.Field("fogDensity", &RenderSettingsSection::fogDensity);
  t.Field("fogStartDistance", &RenderSettingsSection::fogStartDistance);
  t.Field("fogEndDistance", &RenderSettingsSection::fogEndDistance);
  t.Field("ambientMode", &RenderSettingsSection::ambientMode);
  t.Field("ambientLight", &RenderSettingsSection::ambientLight);
  t.Field("ambientSkyColor", &RenderSettingsSection::ambientSkyColor);
  t.Field("ambientEquatorColor", &RenderSettingsSection::ambientEquatorColor);
  t.Field("ambientGroundColor", &RenderSettingsSection::ambientGroundColor);
  t.Field("ambientIntensity", &RenderSettingsSection::ambientIntensity);
});

struct SectionRegistrar {
  SectionRegistrar() {
    SceneLoader::RegisterSection("renderSettings", [](const json& section, LoadContext& ctx) -> std::function<void()> {
      RenderSettingsSection s;
      std::string saved = ctx.objectPath;
      ctx.objectPath = "renderSettings";
      SceneLoader::ReadFields(section, &s, TypeOf<RenderSettingsSection>(), ctx, {});
      ctx.objectPath = saved;
      return [s] {
        RenderSettings::fog = s.fog;
        RenderSettings::fogMode = s.fogMode;
        RenderSettings::fogColor = s.fogColor;
        RenderSettings::fogDensity = s.fogDensity;
        RenderSettings::fogStartDistance = s.fogStartDistance;
        RenderSettings::fogEndDistance = s.fogEndDistance;
        RenderSettings::ambientMode = s.ambientMode;
        RenderSettings::ambientLight = s.ambientLight;
        RenderSettings::ambientSkyColor = s.ambientSkyColor;
        RenderSettings::ambientEquatorColor = s.ambientEquatorColor;
        RenderSettings::ambientGroundColor = s.ambientGroundColor;
        RenderSettings::ambientIntensity = s.ambientIntensity;
      };
    });
  }
} sectionRegistrar;

}  // namespace

}  // namespace engine
