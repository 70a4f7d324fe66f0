#pragma once
// The navigation of a running game: the data sets added to it, each with the
// crowd of agents walking on it, stepped together after the frame's routines
// so that agents steer around each other. Data added while a scene runs goes
// with the scenes when they unload.
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavOwned.h"
#include "engine/scene/ComponentList.h"
#include "engine/scene/WorldSystem.h"

class dtCrowd;
void dtFreeCrowd(dtCrowd* ptr);

namespace engine {

class NavMeshAgent;

class NavigationWorld : public WorldSystem {
 public:
  // Agents one data set's crowd can hold; more are refused with a warning.
  static constexpr int kCrowdCapacity = 1024;

  NavigationWorld();
  ~NavigationWorld() override;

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
    int id = 0;
    unsigned long long poly = 0;
    Vector3 point;
  };
  bool Nearest(const Vector3& position, const Vector3& extents, Location& out) const;
  // The crowd on data set `id`, made when the first agent joins; null for a
  // data set that is gone.
  dtCrowd* Crowd(int id);
  // Bumped whenever data sets are added or removed.
  unsigned version() const { return version_; }

  void AddAgent(NavMeshAgent& a);
  void RemoveAgent(NavMeshAgent& a);

 private:
  struct Entry {
    int id;
    std::shared_ptr<NavMeshData> data;
    NavOwned<dtCrowd, dtFreeCrowd> crowd;
  };
  void DetachAgents(int id);
  std::vector<Entry> data_;
  ComponentList<NavMeshAgent> agents_;
  int nextId_ = 1;
  unsigned version_ = 1;
};

}  // namespace engine
