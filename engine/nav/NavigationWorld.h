#pragma once
// The navigation of a running game: the data sets added to it and the
// agents walking on them (moved after the frame's routines). Data added
// while a scene runs goes with the scenes when they unload.
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshData.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class NavMeshAgent;

class NavigationWorld : public WorldSystem {
 public:
  int order() const override { return -50; }
  void AfterUpdate(float deltaTime, float unscaledDeltaTime) override;
  void BeforeSceneUnload() override;

  int Add(std::shared_ptr<NavMeshData> data);
  void Remove(int id);
  void RemoveAll();
  bool Has(int id) const;
  // The data set and polygon nearest to `position` within the box of half
  // size `extents`; false when there is none.
  struct Location {
    std::shared_ptr<NavMeshData> data;
    unsigned long long poly = 0;
    Vector3 point;
  };
  bool Nearest(const Vector3& position, const Vector3& extents, Location& out) const;
  // Bumped whenever data sets are added or removed.
  unsigned version() const { return version_; }

  void AddAgent(NavMeshAgent& a);
  void RemoveAgent(NavMeshAgent& a);

 private:
  struct Entry {
    int id;
    std::shared_ptr<NavMeshData> data;
  };
  std::vector<Entry> data_;
  std::vector<NavMeshAgent*> agents_;
  int nextId_ = 1;
  unsigned version_ = 1;
};

}  // namespace engine
