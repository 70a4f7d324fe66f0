/*
 * Turns a loaded data asset into named layers and a table of which layers collide. Apply writes
 * the names first, because the ignored pairs are then looked up by those same names.
 * LoadAndNameLayers runs Apply for the naming alone and hands the settings back, so a caller that
 * needs the table calls Apply again with its own array.
 */
#include "engine/physics/ProjectSettings.h"

#include <algorithm>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Reflect.h"
#include "engine/platform/Log.h"
#include "engine/scene/LayerMask.h"

namespace engine {

bool ProjectSettings::HasTag(const std::string& tag) const {
  return tag == "Untagged" || std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void ProjectSettings::Apply(unsigned (&matrix)[32]) const {
  if (layers.size() > 32)
    Log::Warning("ProjectSettings: " + std::to_string(layers.size()) + " layers listed; only the first 32 are used");
  // All 32 slots are written: with 3 layers listed, slots 3 to 31 get an empty name, so no name
  // from an earlier call stays behind.
  for (int i = 0; i < 32; ++i) LayerMask::SetLayerName(i, i < static_cast<int>(layers.size()) ? layers[i] : "");
  for (unsigned& m : matrix) m = 0xffffffffu;
  for (const LayerPair& p : ignoredCollisions) {
    int a = LayerMask::NameToLayer(p.a), b = LayerMask::NameToLayer(p.b);
    if (a < 0 || b < 0) {
      Log::Warning("ProjectSettings: ignoredCollisions names an unknown layer ('" + (a < 0 ? p.a : p.b) + "'); skipped");
      continue;
    }
    // Both rows are cleared to keep the table symmetric: for layers 3 and 8, bit 8 leaves
    // matrix[3] and bit 3 leaves matrix[8].
    matrix[a] &= ~(1u << b);
    matrix[b] &= ~(1u << a);
  }
}

ProjectSettings* ProjectSettings::LoadAndNameLayers() {
  ProjectSettings* settings = nullptr;
  LoadErrors errors;
  if (!AssetDatabase::Get().FindAssetFile("ProjectSettings").empty())
    settings = AssetDatabase::Get().Load<ProjectSettings>("ProjectSettings", &errors);
  if (!settings) {
    Log::Warning("Physics: no ProjectSettings data asset; layers keep their default names and every layer collides");
    return nullptr;
  }
  // Scratch space that Apply insists on; its contents are dropped on return.
  unsigned matrix[32];
  settings->Apply(matrix);
  return settings;
}

static TypeRegistration<LayerPair> pairType("LayerPair", [](auto& t) {
  t.Field("a", &LayerPair::a);
  t.Field("b", &LayerPair::b);
});

static TypeRegistration<ProjectSettings> registration("ProjectSettings", [](auto& t) {
  t.template Base<DataAsset>();
  t.Field("layers", &ProjectSettings::layers);
  t.Field("ignoredCollisions", &ProjectSettings::ignoredCollisions);
  t.Field("tags", &ProjectSettings::tags);
  t.Field("gravity", &ProjectSettings::gravity);
});

}  // namespace engine
