#pragma once
// Builds the navigation data of the meshes under its object before the first
// frame and adds it to the world's navigation; the data goes with the
// object. For scenes laid out by hand: put the ground and the obstacles
// under it, and the characters elsewhere.
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class NavigationArea : public Behaviour {
 public:
  NavMeshBuildSettings settings;

  void Start() override;
  void OnDestroy() override;

  bool built() const { return instance_.valid(); }

 private:
  NavMeshDataInstance instance_;
};

}  // namespace engine
