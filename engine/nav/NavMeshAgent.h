#pragma once
// A walker on the navigation data. Agents on one data set form a crowd: each
// follows its path corridor at its speed and acceleration and steers around
// the others. A destination off the mesh is taken at the nearest polygon; one
// that cannot be reached stops the agent and shows in `pathStatus()`.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshPathStatus.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class NavigationWorld;
struct NavAgentState;

class NavMeshAgent : public Behaviour {
 public:
  NavMeshAgent();
  ~NavMeshAgent() override;

  float speed = 3.5f;
  float angularSpeed = 120.0f;  // degrees per second
  float acceleration = 8.0f;
  float stoppingDistance = 0.0f;
  bool autoBraking = true;  // slow down in time to stop at the destination
  bool updateRotation = true;  // automatic turning toward the way it walks
  float radius = 0.5f;
  float height = 2.0f;
  float baseOffset = 0.0f;

  // True when the agent sets off; false, with the agent stopped, when it is
  // off the mesh or the destination cannot be reached (see pathStatus()).
  bool SetDestination(const Vector3& target);
  // Jumps to the nearest mesh point at `position` (no path); false, and no
  // change, when there is no mesh there.
  bool Warp(const Vector3& position);
  void ResetPath();

  bool isOnNavMesh() const;
  bool isStopped() const { return stopped_; }
  void SetStopped(bool stopped) { stopped_ = stopped; }
  bool hasPath() const { return moving_; }
  NavMeshPathStatus pathStatus() const { return status_; }
  // Where the agent is going: the destination taken onto the mesh.
  Vector3 destination() const { return destination_; }
  Vector3 velocity() const { return velocity_; }
  void SetVelocity(const Vector3& v);
  float remainingDistance() const;
  // The corners still ahead, the destination last.
  const std::vector<Vector3>& pathCorners() const;

  void OnEnable() override;
  void OnDisable() override;

  // Called by the navigation world each frame, around its crowds' step.
  void BeforeCrowdStep();
  void AfterCrowdStep(float dt);
  // The data set it walks on (0 for none); Detach when that set goes.
  int dataId() const;
  void Detach();
  // The world is going: nothing of it may be touched any more.
  void Orphan();

 private:
  bool Attach(const Vector3& near);
  void Leave();
  void Halt();
  void Place(const Vector3& onMesh);

  NavigationWorld* nav_ = nullptr;
  NavAgentState* state_;
  bool stopped_ = false;
  bool moving_ = false;   // has a destination it has not reached
  bool holding_ = false;  // within the stopping distance of it
  int sent_ = 0;          // what the crowd was last asked for
  float stuckTime_ = 0;   // how long it has come no nearer to the destination
  float bestRemaining_ = 1e30f;
  NavMeshPathStatus status_ = NavMeshPathStatus::PathComplete;
  Vector3 destination_;
  Vector3 velocity_;
  Vector3 position_;  // on the mesh
  Vector3 written_;   // the transform position it last wrote
  mutable std::vector<Vector3> corners_;
  unsigned seenVersion_ = 0;
};

}  // namespace engine
