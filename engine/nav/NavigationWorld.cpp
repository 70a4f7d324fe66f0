#include "engine/nav/NavigationWorld.h"

#include <algorithm>
#include <cmath>

#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Ref.h"

namespace engine {

int NavigationWorld::Add(std::shared_ptr<NavMeshData> data) {
  if (!data) return 0;
  int id = nextId_++;
  data_.push_back({id, std::move(data)});
  ++version_;
  return id;
}

void NavigationWorld::Remove(int id) {
  auto it = std::find_if(data_.begin(), data_.end(), [id](const Entry& e) { return e.id == id; });
  if (it == data_.end()) return;
  data_.erase(it);
  ++version_;
  for (NavMeshAgent* a : agents_) a->Detach();
}

void NavigationWorld::RemoveAll() {
  if (data_.empty()) return;
  data_.clear();
  ++version_;
  for (NavMeshAgent* a : agents_) a->Detach();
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
      out.poly = ref;
      out.point = pt;
      found = true;
    }
  }
  return found;
}

void NavigationWorld::AddAgent(NavMeshAgent& a) {
  if (std::find(agents_.begin(), agents_.end(), &a) == agents_.end()) agents_.push_back(&a);
}

void NavigationWorld::RemoveAgent(NavMeshAgent& a) { std::erase(agents_, &a); }

void NavigationWorld::AfterUpdate(float deltaTime, float) {
  std::vector<Ref<NavMeshAgent>> list(agents_.begin(), agents_.end());
  for (auto& r : list)
    if (NavMeshAgent* a = r.get()) a->Tick(deltaTime);
}

void NavigationWorld::BeforeSceneUnload() { RemoveAll(); }

}  // namespace engine
