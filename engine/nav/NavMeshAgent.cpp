#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "engine/data/Reflect.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

struct NavAgentState {
  std::shared_ptr<NavMeshData> data;
  dtPolyRef poly = 0;
};

namespace {
NavigationWorld& Nav() { return World::Current().System<NavigationWorld>(); }
Vector3 Flat(const Vector3& v) { return {v.x, 0, v.z}; }
}  // namespace

NavMeshAgent::NavMeshAgent() : state_(new NavAgentState) {}
NavMeshAgent::~NavMeshAgent() { delete state_; }

bool NavMeshAgent::isOnNavMesh() const { return state_->poly != 0 && state_->data; }

// How far from the mesh an agent may be and still be put onto it.
static Vector3 AttachExtents(const NavMeshAgent& a) {
  float r = std::max(a.radius, 0.5f);
  return {r * 2, std::max(a.height, 1.0f), r * 2};
}

bool NavMeshAgent::Attach(const Vector3& near) {
  NavigationWorld::Location loc;
  seenVersion_ = Nav().version();
  if (!Nav().Nearest(near, AttachExtents(*this), loc)) {
    state_->data.reset();
    state_->poly = 0;
    return false;
  }
  state_->data = loc.data;
  state_->poly = static_cast<dtPolyRef>(loc.poly);
  position_ = loc.point;
  written_ = position_ + Vector3(0, baseOffset, 0);
  transform().SetPosition(written_);
  return true;
}

void NavMeshAgent::Detach() {
  state_->data.reset();
  state_->poly = 0;
  corners_.clear();
  corner_ = 0;
  seenVersion_ = 0;
}

void NavMeshAgent::OnEnable() {
  Nav().AddAgent(*this);
  Attach(transform().position() - Vector3(0, baseOffset, 0));
}

void NavMeshAgent::OnDisable() {
  if (auto* nav = World::Current().FindSystem<NavigationWorld>()) nav->RemoveAgent(*this);
  Detach();
  velocity_ = Vector3::zero();
}

bool NavMeshAgent::Warp(const Vector3& position) {
  NavigationWorld::Location loc;
  if (!Nav().Nearest(position, AttachExtents(*this), loc)) return false;
  state_->data = loc.data;
  state_->poly = static_cast<dtPolyRef>(loc.poly);
  seenVersion_ = Nav().version();
  position_ = loc.point;
  ResetPath();
  velocity_ = Vector3::zero();
  written_ = position_ + Vector3(0, baseOffset, 0);
  transform().SetPosition(written_);
  return true;
}

void NavMeshAgent::ResetPath() {
  corners_.clear();
  corner_ = 0;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!isOnNavMesh()) return false;
  dtNavMeshQuery* q = state_->data->query();
  dtQueryFilter filter;
  float ext[3] = {2, 4, 2}, t[3] = {target.x, target.y, target.z}, end[3];
  dtPolyRef endRef = 0;
  if (dtStatusFailed(q->findNearestPoly(t, ext, &filter, &endRef, end)) || !endRef) return false;
  dtPolyRef polys[256];
  int npolys = 0;
  float start[3] = {position_.x, position_.y, position_.z};
  if (dtStatusFailed(q->findPath(state_->poly, endRef, start, end, &filter, polys, &npolys, 256)) || npolys == 0)
    return false;
  if (polys[npolys - 1] != endRef) q->closestPointOnPoly(polys[npolys - 1], end, end, nullptr);
  float straight[256 * 3];
  int n = 0;
  q->findStraightPath(start, end, polys, npolys, straight, nullptr, nullptr, &n, 256);
  corners_.clear();
  for (int i = 1; i < n; ++i) corners_.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
  if (corners_.empty()) corners_.emplace_back(end[0], end[1], end[2]);
  corner_ = 0;
  destination_ = target;
  return true;
}

float NavMeshAgent::remainingDistance() const {
  if (corner_ >= corners_.size()) return 0;
  float d = (corners_[corner_] - position_).magnitude();
  for (std::size_t i = corner_ + 1; i < corners_.size(); ++i) d += (corners_[i] - corners_[i - 1]).magnitude();
  return d;
}

void NavMeshAgent::Tick(float dt) {
  if (!isOnNavMesh()) {
    if (seenVersion_ != Nav().version()) Attach(transform().position() - Vector3(0, baseOffset, 0));
    if (!isOnNavMesh()) return;
  }
  if (transform().position() != written_) {
    // Moved by someone else: carry on from the nearest mesh point there.
    if (!Attach(transform().position() - Vector3(0, baseOffset, 0))) return;
  }
  if (dt <= 0) return;

  Vector3 desired;
  const bool last = corner_ + 1 >= corners_.size();
  if (!stopped_ && corner_ < corners_.size()) {
    float remaining = remainingDistance();
    if (last && remaining <= std::max(stoppingDistance, 1e-3f)) {
      if (remaining <= 1e-3f) ResetPath();
    } else {
      float want = std::max(0.0f, speed);
      if (autoBraking && last)
        want = std::min(want, std::sqrt(2 * std::max(acceleration, 0.01f) * std::max(0.0f, remaining - stoppingDistance)));
      Vector3 to = corners_[corner_] - position_;
      desired = Flat(to).normalized() * want;
    }
  }
  velocity_ = Vector3::MoveTowards(velocity_, desired, std::max(acceleration, 0.0f) * dt);
  Vector3 step = velocity_ * dt;
  if (corner_ < corners_.size()) {
    float toCorner = Flat(corners_[corner_] - position_).magnitude();
    if (step.magnitude() >= toCorner) {
      // Reaching the corner this frame: go to it and turn toward the next one.
      step = Flat(corners_[corner_] - position_);
      ++corner_;
      if (corner_ >= corners_.size() && stoppingDistance <= 0) ResetPath();
    }
  }

  dtNavMeshQuery* q = state_->data->query();
  dtQueryFilter filter;
  float s[3] = {position_.x, position_.y, position_.z};
  Vector3 target = position_ + step;
  float e[3] = {target.x, target.y, target.z}, result[3];
  dtPolyRef visited[16];
  int nvisited = 0;
  if (dtStatusSucceed(q->moveAlongSurface(state_->poly, s, e, &filter, result, visited, &nvisited, 16)) && nvisited > 0) {
    state_->poly = visited[nvisited - 1];
    float h = result[1];
    if (dtStatusSucceed(q->getPolyHeight(state_->poly, result, &h))) result[1] = h;
    Vector3 moved(result[0], result[1], result[2]);
    velocity_ = Flat(moved - position_) / dt + Vector3(0, 0, 0);
    if (step.sqrMagnitude() < 1e-12f) velocity_ = Vector3::MoveTowards(velocity_, Vector3::zero(), 1e9f);
    position_ = moved;
  }
  written_ = position_ + Vector3(0, baseOffset, 0);
  transform().SetPosition(written_);
  if (updateRotation && Flat(velocity_).sqrMagnitude() > 0.01f) {
    Quaternion want = Quaternion::LookRotation(Flat(velocity_));
    transform().SetRotation(Quaternion::RotateTowards(transform().rotation(), want, angularSpeed * dt));
  }
}

static TypeRegistration<NavMeshAgent> registration("NavMeshAgent", [](auto& t) {
  t.template Base<Behaviour>();
  t.Field("speed", &NavMeshAgent::speed);
  t.Field("angularSpeed", &NavMeshAgent::angularSpeed);
  t.Field("acceleration", &NavMeshAgent::acceleration);
  t.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
  t.Field("autoBraking", &NavMeshAgent::autoBraking);
  t.Field("updateRotation", &NavMeshAgent::updateRotation);
  t.Field("radius", &NavMeshAgent::radius);
  t.Field("height", &NavMeshAgent::height);
  t.Field("baseOffset", &NavMeshAgent::baseOffset);
  t.Method("ResetPath", &NavMeshAgent::ResetPath);
});

}  // namespace engine
