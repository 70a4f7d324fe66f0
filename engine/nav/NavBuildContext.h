#pragma once
// The build's log: the navigation library's own messages go to the engine's
// log, and each failed step is reported with the tile and the sizes it had,
// so a designer can tell which part of a level broke the build and why.
// One context per thread.
#include <string>
#include <vector>

#include "Recast.h"

namespace engine {

class NavBuildContext : public rcContext {
 public:
  NavBuildContext() : rcContext(true) {}
  ~NavBuildContext() override { Flush(); }
  NavBuildContext(const NavBuildContext&) = delete;
  NavBuildContext& operator=(const NavBuildContext&) = delete;

  // Where the build is: "tile (2, 0) of 290 x 290 voxels with 1204 triangles".
  void SetPlace(std::string place) { place_ = std::move(place); }
  // Reports a failed step ("rasterizing the triangles") at the current place;
  // always false, so that a step can `return Fail(...)`.
  bool Fail(const std::string& step) const;
  // Messages wait here until flushed: tiles are built on several threads,
  // and the log should read in tile order whichever thread finished first.
  void Flush();

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override;

 private:
  std::string place_;
  struct Held {
    bool error;
    std::string text;
  };
  mutable std::vector<Held> held_;
};

}  // namespace engine
