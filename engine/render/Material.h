#pragma once
// How a surface looks: named colour, float and texture properties ("_Color",
// "_BaseColor", "_IntersectionThresholdMax"). Content shares materials as
// data assets; a renderer hands out its own copies (instances) to change.
#include <memory>
#include <string>
#include <vector>

#include "engine/data/DataAsset.h"
#include "engine/math/Color.h"
#include "engine/render/MaterialProperty.h"

namespace engine {

class Material : public DataAsset {
 public:
  std::vector<MaterialColor> colors;
  std::vector<MaterialFloat> floats;
  std::vector<MaterialTexture> textures;

  bool HasProperty(const std::string& name) const;
  // Unset colours read white, unset floats 0, unset textures "".
  Color GetColor(const std::string& name) const;
  void SetColor(const std::string& name, const Color& value);
  float GetFloat(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  std::string GetTexture(const std::string& name) const;
  void SetTexture(const std::string& name, const std::string& path);

  // What the lit shader draws with: "_BaseColor" when set, else "_Color".
  Color mainColor() const;
  void SetMainColor(const Color& c);

  // A copy with the same properties, named "<name> (Instance)".
  std::unique_ptr<Material> Instantiate() const;
  const std::string& displayName() const { return displayName_.empty() ? name() : displayName_; }
  std::string ToString() const override;

 private:
  std::string displayName_;
};

}  // namespace engine
