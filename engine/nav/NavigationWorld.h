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
struct dtCrowdAgentParams;
void dtFreeCrowd(dtCrowd* ptr);

namespace engine {

class NavMeshAgent;

class NavigationWorld : public WorldSystem {
 public:
  // Agents one data set's crowd can hold; more are refused with a warning.
  static constexpr int kCrowdCapacity = 1024;
  // A crowd starts this small and doubles when full: it scans every slot and
  // clears a grid sized by its capacity each step, so a level's handful of
  // walkers must not pay for a thousand.
  static constexpr int kFirstCrowdCapacity = 32;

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
  // data set that is gone. It may be rebuilt larger when an agent joins, so
  // it is not to be kept across a Join.
  dtCrowd* Crowd(int id);
  // Puts an agent at `position` into data set `id`'s crowd, growing the crowd
  // when it is full; the agent's slot, or -1 when the crowd cannot take it.
  int Join(int id, const float* position, const dtCrowdAgentParams& params);
  void Leave(int id, int slot);
  // The slots data set `id`'s crowd has now (0 before its first agent).
  int CrowdCapacity(int id) const;
  // Bumped whenever data sets are added or removed.
  unsigned version() const { return version_; }

  void AddAgent(NavMeshAgent& a);
  void RemoveAgent(NavMeshAgent& a);

 private:
  struct Entry {
    int id;
    std::shared_ptr<NavMeshData> data;
    NavOwned<dtCrowd, dtFreeCrowd> crowd;
    int members = 0;  // agents in the crowd; none, and its step is skipped
  };
  const Entry* Find(int id) const;
  Entry* Find(int id);
  NavOwned<dtCrowd, dtFreeCrowd> MakeCrowd(const Entry& e, int capacity) const;
  bool Grow(Entry& e);
  void DetachAgents(int id);
  std::vector<Entry> data_;
  ComponentList<NavMeshAgent> agents_;
  int nextId_ = 1;
  unsigned version_ = 1;
};

}  // namespace engine
