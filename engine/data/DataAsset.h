#pragma once
// A designer-made data record stored with the game, loaded by name from the
// assets folder and shared by reference (one instance per file per run).
#include <string>

#include "engine/scene/Object.h"

namespace engine {

class DataAsset : public Object {
 public:
  // The name it was loaded by: its path under data/ without ".json".
  const std::string& name() const { return name_; }
  std::string ToString() const override;

 private:
  friend class AssetDatabase;
  std::string name_;
};

}  // namespace engine
