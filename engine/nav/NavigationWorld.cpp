#include "engine/nav/NavigationWorld.h"

#include <algorithm>
#include <cmath>

#include "DetourCrowd.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "engine/nav/NavMeshAgent.h"

namespace engine {

NavigationWorld::NavigationWorld() = default;

NavigationWorld::~NavigationWorld() {
  agents_.ForEach([](NavMeshAgent& a) { a.Orphan(); });
}

int NavigationWorld::Add(std::shared_ptr<NavMeshData> data) {
  if (!data) return 0;
  int id = nextId_++;
  data_.push_back({id, std::move(data), nullptr});
  ++version_;
  return id;
}

void NavigationWorld::DetachAgents(int id) {
  agents_.ForEach([&](NavMeshAgent& a) {
    if (id == 0 || a.dataId() == id) a.Detach();
  });
}

void NavigationWorld::Remove(int id) {
  auto it = std::find_if(data_.begin(), data_.end(), [id](const Entry& e) { return e.id == id; });
  if (it == data_.end()) return;
  DetachAgents(id);  // while their crowd still exists
  data_.erase(it);
  ++version_;
}

void NavigationWorld::RemoveAll() {
  if (data_.empty()) return;
  DetachAgents(0);
  data_.clear();
  ++version_;
}

bool NavigationWorld::Has(int id) const {
  return std::any_of(data_.begin(), data_.end(), [id](const Entry& e) { return e.id == id; });
}

bool NavigationWorld::Nearest(const Vector3& position, const Vector3& extents, Location& out) const {
  if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) return false;
  float best = 1e30f;
  bool found = false;
  dtQueryFilter filter;
  for (const Entry& e : data_) {
    if (!e.data->query()) continue;
    float c[3] = {position.x, position.y, position.z}, h[3] = {extents.x, extents.y, extents.z}, p[3];
    dtPolyRef ref = 0;
    if (dtStatusFailed(e.data->query()->findNearestPoly(c, h, &filter, &ref, p)) || !ref) continue;
    Vector3 pt(p[0], p[1], p[2]);
    float d = (pt - position).sqrMagnitude();
    if (d < best) {
      best = d;
      out.data = e.data;
      out.id = e.id;
      out.poly = ref;
      out.point = pt;
      found = true;
    }
  }
  return found;
}

dtCrowd* NavigationWorld::Crowd(int id) {
  auto it = std::find_if(data_.begin(), data_.end(), [id](const Entry& e) { return e.id == id; });
  if (it == data_.end() || !it->data->mesh()) return nullptr;
  if (!it->crowd) {
    NavOwned<dtCrowd, dtFreeCrowd> crowd{dtAllocCrowd()};
    // The radius sizes the crowd's neighbour grid and placement search; agents
    // a little larger than the data's own still find their neighbours.
    float maxRadius = std::max(1.0f, it->data->agentRadius * 2);
    if (!crowd || !crowd->init(kCrowdCapacity, maxRadius, it->data->mesh())) return nullptr;
    // One avoidance setting for everyone: enough samples to pass in a corridor
    // without costing hundreds of agents more than a frame can spare.
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    it->crowd = std::move(crowd);
  }
  return it->crowd.get();
}

void NavigationWorld::AddAgent(NavMeshAgent& a) {
  agents_.Add(&a);
}

void NavigationWorld::RemoveAgent(NavMeshAgent& a) { agents_.Remove(&a); }

void NavigationWorld::AfterUpdate(float deltaTime, float) {
  // No game code runs between these calls, so the list cannot change under them.
  agents_.ForEach([](NavMeshAgent& a) { a.BeforeCrowdStep(); });
  if (deltaTime <= 0) return;
  for (Entry& e : data_)
    if (e.crowd) e.crowd->update(deltaTime, nullptr);
  agents_.ForEach([&](NavMeshAgent& a) { a.AfterCrowdStep(deltaTime); });
}

void NavigationWorld::BeforeSceneUnload() { RemoveAll(); }

}  // namespace engine
