#pragma once
// The build's log: the navigation library's own messages go to the engine's
// log, and each failed step is reported with the tile and the sizes it had,
// so a designer can tell which part of a level broke the build and why.
#include <string>

#include "Recast.h"

namespace engine {

class NavBuildContext : public rcContext {
 public:
  NavBuildContext() : rcContext(true) {}

  // Where the build is: "tile (2, 0) of 290 x 290 voxels with 1204 triangles".
  void SetPlace(std::string place) { place_ = std::move(place); }
  // Reports a failed step ("rasterizing the triangles") at the current place;
  // always false, so that a step can `return Fail(...)`.
  bool Fail(const std::string& step) const;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override;

 private:
  std::string place_;
};

}  // namespace engine
