#pragma once
// A walker on the navigation data: asked for a destination, it follows the
// path's corners with its speed and acceleration and stays on the polygons.
// Agents do not steer around each other.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {

struct NavAgentState;

class NavMeshAgent : public Behaviour {
 public:
  NavMeshAgent();
  ~NavMeshAgent() override;

  float speed = 3.5f;
  float angularSpeed = 120.0f;  // degrees per second
  float acceleration = 8.0f;
  float stoppingDistance = 0.0f;
  bool autoBraking = true;
  bool updateRotation = true;  // automatic turning toward the way it walks
  float radius = 0.5f;
  float height = 2.0f;
  float baseOffset = 0.0f;

  // True when a path was found (a partial one counts); false off the mesh.
  bool SetDestination(const Vector3& target);
  // Jumps to the nearest mesh point at `position` (no path); false, and no
  // change, when there is no mesh there.
  bool Warp(const Vector3& position);
  void ResetPath();

  bool isOnNavMesh() const;
  bool isStopped() const { return stopped_; }
  void SetStopped(bool stopped) { stopped_ = stopped; }
  bool hasPath() const { return !corners_.empty(); }
  Vector3 destination() const { return destination_; }
  Vector3 velocity() const { return velocity_; }
  void SetVelocity(const Vector3& v) { velocity_ = v; }
  float remainingDistance() const;
  const std::vector<Vector3>& pathCorners() const { return corners_; }

  void OnEnable() override;
  void OnDisable() override;

  // One movement step (called by the navigation world each frame).
  void Tick(float dt);
  // Called when data sets come and go.
  void Detach();

 private:
  bool Attach(const Vector3& near);
  NavAgentState* state_;
  bool stopped_ = false;
  Vector3 destination_;
  Vector3 velocity_;
  Vector3 position_;  // on the mesh
  Vector3 written_;   // the transform position it last wrote
  std::vector<Vector3> corners_;
  std::size_t corner_ = 0;
  unsigned seenVersion_ = 0;
};

}  // namespace engine
