#pragma once
// The 32 named layers and masks of them. Names come from the project
// settings data asset; the first few have engine defaults.
#include <initializer_list>
#include <string>

namespace engine {

struct LayerMask {
  int value = 0;
  LayerMask() = default;
  LayerMask(int v) : value(v) {}
  operator int() const { return value; }
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0; }

  static int NameToLayer(const std::string& name);  // -1 when unknown
  static std::string LayerToName(int layer);        // "" when unnamed
  static int GetMask(std::initializer_list<std::string> names);
  static void SetLayerName(int layer, const std::string& name);
  static void ResetLayerNames();
};

}  // namespace engine
