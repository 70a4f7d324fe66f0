#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "DetourCommon.h"
#include "DetourCrowd.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "engine/data/Reflect.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/platform/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

struct NavAgentState {
  std::shared_ptr<NavMeshData> data;
  int id = 0;   // the data set's id in the navigation world
  int idx = -1; // the agent's slot in that data set's crowd
};

namespace {

// What the crowd was last asked for.
enum Sent { kNothing = 0, kTarget = 1, kHold = 2 };

// An agent this close to its destination has arrived (the crowd eases in,
// so the last hundredths would otherwise take a long time).
constexpr float kArrived = 0.02f;
// Slower than this, an agent with no destination is at rest.
constexpr float kRestSpeed = 0.01f;

// Exactly equal: a skipped write must not leave even a tiny step behind.
bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

Vector3 Flat(const Vector3& v) { return {v.x, 0, v.z}; }
Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

// How far from the mesh an agent may be and still be put onto it.
Vector3 AttachExtents(const NavMeshAgent& a) {
  float r = std::max(a.radius, 0.5f);
  return {r * 2, std::max(a.height, 1.0f), r * 2};
}

dtCrowdAgentParams Params(const NavMeshAgent& a) {
  dtCrowdAgentParams p{};
  p.radius = std::max(a.radius, 0.01f);
  p.height = std::max(a.height, 0.01f);
  p.maxAcceleration = std::max(a.acceleration, 0.0f);
  p.maxSpeed = std::max(a.speed, 0.0f);
  p.collisionQueryRange = p.radius * 8;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                  DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  return p;
}

}  // namespace

NavMeshAgent::NavMeshAgent() : state_(new NavAgentState) {}
NavMeshAgent::~NavMeshAgent() { delete state_; }

bool NavMeshAgent::isOnNavMesh() const { return state_->idx >= 0; }
int NavMeshAgent::dataId() const { return state_->idx >= 0 ? state_->id : 0; }

void NavMeshAgent::Place(const Vector3& onMesh) {
  position_ = onMesh;
  const Vector3 at = position_ + Vector3(0, baseOffset, 0);
  // A standing agent is placed where it already is every frame: moving its
  // transform would still dirty the whole figure under it (its bones, their
  // bodies) for nothing. Nobody else has moved it since it was last
  // written, or the frame's step would have taken it up from there.
  if (Same(at, written_) && Same(transform().position(), written_)) return;
  written_ = at;
  transform().SetPosition(written_);
}

bool NavMeshAgent::Attach(const Vector3& near) {
  Leave();
  if (!nav_) return false;
  seenVersion_ = nav_->version();
  NavigationWorld::Location loc;
  if (!nav_->Nearest(near, AttachExtents(*this), loc)) return false;
  if (!nav_->Crowd(loc.id)) return false;
  dtCrowdAgentParams params = Params(*this);
  float p[3] = {loc.point.x, loc.point.y, loc.point.z};
  int idx = nav_->Join(loc.id, p, params);
  if (idx < 0) {
    Log::Warning("Navigation: the crowd is full (" + std::to_string(NavigationWorld::kCrowdCapacity) +
                 " agents); agent '" + sceneObject().name() + "' stays off the mesh");
    return false;
  }
  state_->data = loc.data;
  state_->id = loc.id;
  state_->idx = idx;
  sent_ = kNothing;
  Place(loc.point);
  return true;
}

void NavMeshAgent::Leave() {
  if (state_->idx >= 0 && nav_) nav_->Leave(state_->id, state_->idx);
  state_->data.reset();
  state_->id = 0;
  state_->idx = -1;
}

void NavMeshAgent::Detach() {
  Leave();
  moving_ = holding_ = false;
  corners_.clear();
  seenVersion_ = 0;
}

void NavMeshAgent::Orphan() {
  Detach();
  nav_ = nullptr;
}

void NavMeshAgent::OnEnable() {
  nav_ = &World::Current().System<NavigationWorld>();
  nav_->AddAgent(*this);
  Attach(transform().position() - Vector3(0, baseOffset, 0));
}

void NavMeshAgent::OnDisable() {
  Detach();
  if (nav_) nav_->RemoveAgent(*this);
  nav_ = nullptr;
  velocity_ = Vector3::zero();
}

bool NavMeshAgent::Warp(const Vector3& position) {
  NavigationWorld::Location loc;
  if (!nav_ || !nav_->Nearest(position, AttachExtents(*this), loc)) return false;
  ResetPath();
  velocity_ = Vector3::zero();
  return Attach(loc.point);
}

void NavMeshAgent::ResetPath() {
  moving_ = holding_ = false;
  stuckTime_ = 0;
  bestRemaining_ = 1e30f;
  corners_.clear();
  if (isOnNavMesh())
    if (dtCrowd* crowd = nav_->Crowd(state_->id)) crowd->resetMoveTarget(state_->idx);
  sent_ = kNothing;
}

void NavMeshAgent::Halt() {
  ResetPath();
  velocity_ = Vector3::zero();
  if (!isOnNavMesh()) return;
  if (dtCrowd* crowd = nav_->Crowd(state_->id)) {
    dtCrowdAgent* ag = crowd->getEditableAgent(state_->idx);
    for (float* v : {ag->vel, ag->nvel, ag->dvel}) v[0] = v[1] = v[2] = 0;
  }
}

void NavMeshAgent::SetVelocity(const Vector3& v) {
  velocity_ = v;
  if (!isOnNavMesh()) return;
  if (dtCrowd* crowd = nav_->Crowd(state_->id)) {
    dtCrowdAgent* ag = crowd->getEditableAgent(state_->idx);
    ag->vel[0] = v.x;
    ag->vel[1] = v.y;
    ag->vel[2] = v.z;
  }
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!isOnNavMesh()) return false;
  dtCrowd* crowd = nav_->Crowd(state_->id);
  const NavMeshData& data = *state_->data;
  unsigned long long endRef = 0;
  Vector3 end;
  if (!data.Snap(target, endRef, end)) {
    status_ = NavMeshPathStatus::PathInvalid;
    Halt();
    return false;
  }
  // Asked again for the same place (a follower asks every frame): the path
  // under way already goes there.
  if (moving_ && status_ == NavMeshPathStatus::PathComplete && (end - destination_).sqrMagnitude() < 1e-4f) return true;
  const dtCrowdAgent* ag = crowd->getAgent(state_->idx);
  if (data.Island(ag->corridor.getFirstPoly()) != data.Island(endRef)) {
    status_ = NavMeshPathStatus::PathPartial;
    destination_ = end;
    Halt();
    return false;
  }
  status_ = NavMeshPathStatus::PathComplete;
  destination_ = end;
  moving_ = true;
  holding_ = false;
  stuckTime_ = 0;
  bestRemaining_ = 1e30f;
  // The crowd plans the path itself, over the next frames if it is long.
  float e[3] = {end.x, end.y, end.z};
  crowd->requestMoveTarget(state_->idx, static_cast<dtPolyRef>(endRef), e);
  sent_ = kTarget;
  return true;
}

float NavMeshAgent::remainingDistance() const {
  if (!moving_ || !isOnNavMesh()) return 0;
  const dtCrowdAgent* ag = nav_->Crowd(state_->id)->getAgent(state_->idx);
  Vector3 at = V(ag->npos);
  float d = 0;
  bool reachesEnd = false;
  for (int i = 0; i < ag->ncorners; ++i) {
    Vector3 c = V(&ag->cornerVerts[i * 3]);
    d += (c - at).magnitude();
    at = c;
    reachesEnd = (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) != 0;
  }
  if (!reachesEnd) d += (destination_ - at).magnitude();
  return d;
}

const std::vector<Vector3>& NavMeshAgent::pathCorners() const {
  corners_.clear();
  if (!moving_ || !isOnNavMesh()) return corners_;
  const dtCrowdAgent* ag = nav_->Crowd(state_->id)->getAgent(state_->idx);
  dtNavMeshQuery* q = state_->data->query();
  dtQueryFilter filter;
  constexpr int kMax = 1024;
  std::vector<dtPolyRef> polys;
  float end[3] = {destination_.x, destination_.y, destination_.z};
  if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
    polys.assign(ag->corridor.getPath(), ag->corridor.getPath() + ag->corridor.getPathCount());
  } else {
    // The crowd has not planned yet (it does so in its next step): plan here.
    polys.resize(kMax);
    int n = 0;
    q->findPath(ag->corridor.getFirstPoly(), ag->targetRef, ag->npos, end, &filter, polys.data(), &n, kMax);
    polys.resize(static_cast<std::size_t>(n));
  }
  if (polys.empty()) return corners_;
  std::vector<float> straight(kMax * 3);
  int n = 0;
  q->findStraightPath(ag->npos, end, polys.data(), static_cast<int>(polys.size()), straight.data(), nullptr, nullptr,
                      &n, kMax);
  for (int i = 1; i < n; ++i) corners_.push_back(V(&straight[i * 3]));
  if (corners_.empty()) corners_.push_back(destination_);
  return corners_;
}

void NavMeshAgent::BeforeCrowdStep() {
  if (!isOnNavMesh()) {
    if (!nav_ || seenVersion_ == nav_->version()) return;
    if (!Attach(transform().position() - Vector3(0, baseOffset, 0))) return;
  }
  if (transform().position() != written_) {
    // Moved by someone else: carry on from the nearest mesh point there.
    bool wasMoving = moving_;
    if (!Attach(transform().position() - Vector3(0, baseOffset, 0))) {
      moving_ = holding_ = false;
      return;
    }
    moving_ = wasMoving;
  }
  dtCrowd* crowd = nav_->Crowd(state_->id);
  dtCrowdAgentParams params = Params(*this);
  const int want = !moving_ ? kNothing : (stopped_ || holding_) ? kHold : kTarget;
  if (autoBraking && moving_) {
    // No faster than it can stop from in the distance left: the crowd's own
    // easing in starts too late for a fast agent, which would overshoot.
    float left = std::max(0.0f, remainingDistance() - stoppingDistance);
    params.maxSpeed = std::min(params.maxSpeed, std::sqrt(2 * std::max(acceleration, 0.01f) * left) + 0.05f);
  }
  // A standing agent wants no velocity: sampling velocities for it (the
  // crowd's costliest work, for every neighbour and wall near it) would at
  // most make it sidestep. The walkers still steer around it, and the crowd
  // still pushes it aside when one comes too close.
  if (want != kTarget) params.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
  crowd->updateAgentParameters(state_->idx, &params);
  // An agent with nowhere to go that has come to rest sits the crowd's step
  // out: it stays in the crowd's neighbour grid, so walkers still steer
  // round it and are pushed off it, but its own path upkeep, neighbour
  // search, steering and movement (every frame, for a level's waiting
  // enemies) are skipped. A destination wakes it before the next step.
  dtCrowdAgent* ag = crowd->getEditableAgent(state_->idx);
  const bool rest = want == kNothing && dtVlenSqr(ag->vel) < kRestSpeed * kRestSpeed;
  if (rest && ag->state == DT_CROWDAGENT_STATE_WALKING) {
    ag->state = DT_CROWDAGENT_STATE_INVALID;
    for (float* v : {ag->vel, ag->nvel, ag->dvel}) v[0] = v[1] = v[2] = 0;
  } else if (!rest && ag->state == DT_CROWDAGENT_STATE_INVALID) {
    ag->state = DT_CROWDAGENT_STATE_WALKING;
  }
  if (want == sent_) return;
  if (want == kTarget) {
    float end[3] = {destination_.x, destination_.y, destination_.z};
    unsigned long long ref = ag->targetRef;
    Vector3 at;
    if (ref || state_->data->Snap(destination_, ref, at))
      crowd->requestMoveTarget(state_->idx, static_cast<dtPolyRef>(ref), end);
  } else if (want == kHold) {
    float zero[3] = {0, 0, 0};
    crowd->requestMoveVelocity(state_->idx, zero);
  } else {
    crowd->resetMoveTarget(state_->idx);
  }
  sent_ = want;
}

void NavMeshAgent::AfterCrowdStep(float dt) {
  if (!isOnNavMesh()) return;
  dtCrowd* crowd = nav_->Crowd(state_->id);
  const dtCrowdAgent* ag = crowd->getAgent(state_->idx);
  velocity_ = V(ag->vel);
  if (moving_ && ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
    status_ = NavMeshPathStatus::PathInvalid;
    Halt();
  } else if (moving_ && sent_ != kHold) {
    float remaining = remainingDistance();
    // Steering keeps an agent its radius off walls, so a destination on the
    // mesh's edge is only ever come near: standing still that near counts too.
    if (remaining < bestRemaining_ - 0.01f) {
      bestRemaining_ = remaining;
      stuckTime_ = 0;
    } else {
      stuckTime_ += dt;
    }
    if (remaining <= kArrived || (remaining <= radius + kArrived && stuckTime_ >= 0.25f)) {
      Halt();
    } else if (remaining <= stoppingDistance) {
      holding_ = true;
    }
  } else if (moving_ && holding_ && remainingDistance() > stoppingDistance + kArrived) {
    holding_ = false;  // pushed back out of the stopping distance by others
  }
  Place(V(ag->npos));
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
