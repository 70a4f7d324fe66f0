#include "engine/nav/NavigationWorld.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "DetourCommon.h"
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

const NavigationWorld::Entry* NavigationWorld::Find(int id) const {
  auto it = std::find_if(data_.begin(), data_.end(), [id](const Entry& e) { return e.id == id; });
  return it == data_.end() ? nullptr : &*it;
}

NavigationWorld::Entry* NavigationWorld::Find(int id) {
  return const_cast<Entry*>(std::as_const(*this).Find(id));
}

NavOwned<dtCrowd, dtFreeCrowd> NavigationWorld::MakeCrowd(const Entry& e, int capacity) const {
  NavOwned<dtCrowd, dtFreeCrowd> crowd{dtAllocCrowd()};
  // The radius sizes the crowd's neighbour grid and placement search; agents
  // a little larger than the data's own still find their neighbours.
  float maxRadius = std::max(1.0f, e.data->agentRadius * 2);
  if (!crowd || !crowd->init(capacity, maxRadius, e.data->mesh())) return nullptr;
  // One avoidance setting for everyone: enough samples to pass in a corridor
  // without costing hundreds of agents more than a frame can spare.
  dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 2;
  crowd->setObstacleAvoidanceParams(0, &avoidance);
  return crowd;
}

dtCrowd* NavigationWorld::Crowd(int id) {
  Entry* e = Find(id);
  if (!e || !e->data->mesh()) return nullptr;
  if (!e->crowd) e->crowd = MakeCrowd(*e, kFirstCrowdCapacity);
  return e->crowd.get();
}

int NavigationWorld::CrowdCapacity(int id) const {
  const Entry* e = Find(id);
  return e && e->crowd ? e->crowd->getAgentCount() : 0;
}

// Moves every agent into a crowd twice the size. It is only called when the
// crowd is full, so every slot holds an agent and adding them in slot order
// gives each the slot it had: the agents' own slot numbers stay true.
bool NavigationWorld::Grow(Entry& e) {
  dtCrowd& from = *e.crowd;
  if (from.getAgentCount() >= kCrowdCapacity) return false;
  const int capacity = std::min(from.getAgentCount() * 2, kCrowdCapacity);
  NavOwned<dtCrowd, dtFreeCrowd> bigger = MakeCrowd(e, capacity);
  if (!bigger) return false;
  for (int i = 0; i < from.getAgentCount(); ++i) {
    const dtCrowdAgent* o = from.getAgent(i);
    if (!o || !o->active || bigger->addAgent(o->npos, &o->params) != i) return false;
    dtCrowdAgent* n = bigger->getEditableAgent(i);
    n->state = o->state;
    n->partial = o->partial;
    n->corridor.reset(o->corridor.getFirstPoly(), o->npos);
    n->corridor.setCorridor(o->corridor.getTarget(), o->corridor.getPath(), o->corridor.getPathCount());
    n->topologyOptTime = o->topologyOptTime;
    n->desiredSpeed = o->desiredSpeed;
    dtVcopy(n->npos, o->npos);
    dtVcopy(n->dvel, o->dvel);
    dtVcopy(n->nvel, o->nvel);
    dtVcopy(n->vel, o->vel);
    std::copy(std::begin(o->cornerVerts), std::end(o->cornerVerts), n->cornerVerts);
    std::copy(std::begin(o->cornerFlags), std::end(o->cornerFlags), n->cornerFlags);
    std::copy(std::begin(o->cornerPolys), std::end(o->cornerPolys), n->cornerPolys);
    n->ncorners = o->ncorners;
    n->targetState = o->targetState;
    n->targetRef = o->targetRef;
    dtVcopy(n->targetPos, o->targetPos);
    n->targetReplan = o->targetReplan;
    n->targetReplanTime = o->targetReplanTime;
    // A path search under way belonged to the old crowd's queue: ask again.
    if (o->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
        o->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) {
      n->targetState = DT_CROWDAGENT_TARGET_REQUESTING;
      n->targetPathqRef = DT_PATHQ_INVALID;
    }
  }
  e.crowd = std::move(bigger);
  return true;
}

int NavigationWorld::Join(int id, const float* position, const dtCrowdAgentParams& params) {
  if (!Crowd(id)) return -1;
  Entry& e = *Find(id);
  int slot = e.crowd->addAgent(position, &params);
  if (slot < 0 && Grow(e)) slot = e.crowd->addAgent(position, &params);
  if (slot >= 0) ++e.members;
  return slot;
}

void NavigationWorld::Leave(int id, int slot) {
  Entry* e = Find(id);
  if (!e || !e->crowd) return;
  e->crowd->removeAgent(slot);
  --e->members;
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
    if (e.crowd && e.members > 0) e.crowd->update(deltaTime, nullptr);
  agents_.ForEach([&](NavMeshAgent& a) { a.AfterCrowdStep(deltaTime); });
}

void NavigationWorld::BeforeSceneUnload() { RemoveAll(); }

}  // namespace engine
