#pragma once
// Project-wide physics settings from the data asset "ProjectSettings": the
// 32 layer names, which layer pairs do not collide, and the tag list.
#include <string>
#include <vector>

#include "engine/data/DataAsset.h"
#include "engine/math/Vector3.h"

namespace engine {

struct LayerPair {
  std::string a;
  std::string b;
};

class ProjectSettings : public DataAsset {
 public:
  // Index = layer number; empty names leave a layer unnamed. At most 32.
  std::vector<std::string> layers;
  // Layer pairs that pass through each other (and never report contacts).
  std::vector<LayerPair> ignoredCollisions;
  std::vector<std::string> tags;
  Vector3 gravity{0, -9.81f, 0};

  bool HasTag(const std::string& tag) const;
  // Names the layers (LayerMask's table) and fills a 32-entry collision
  // matrix (bit b of matrix[a] set when a and b collide). Unknown names in
  // ignoredCollisions are reported as warnings and skipped.
  void Apply(unsigned (&matrix)[32]) const;
  // Loads "ProjectSettings" from the asset database and names the layers, so
  // that content naming layers loads right even before any physics exists.
  // Returns the settings, or none (with a warning) when the asset is missing.
  static ProjectSettings* LoadAndNameLayers();
};

}  // namespace engine
