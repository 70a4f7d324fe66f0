#pragma once
// Moves its object along a spline at a speed (world units per second along
// the path), keeps it turned along the path, shifts it by the offset keys in
// force, and raises onEndReached when it arrives at the end.
#include <vector>

#include "engine/events/HookableEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/spline/SplineOffsetKey.h"
#include "engine/spline/SplineSample.h"

namespace engine {

class Spline;

// Stop: halt at the end (onEndReached once per arrival). Loop: start over
// (onEndReached at every lap). PingPong: turn back at either end.
enum class SplineWrapMode { Stop, Loop, PingPong };

class SplineFollower : public Behaviour {
 public:
  Ref<Spline> spline;
  bool follow = true;
  float followSpeed = 1;
  SplineWrapMode wrapMode = SplineWrapMode::Stop;
  // Turn the object along the path (forward = direction of travel).
  bool applyRotation = true;
  float startPercent = 0;
  std::vector<SplineOffsetKey> offsetKeys;
  HookableEvent<> onEndReached;

  // The first offset key, made when there is none (the runner steers through it).
  SplineOffsetKey& FirstOffsetKey();
  // Sum of the keys in force at the current percent.
  Vector2 motionOffset() const;

  float percent() const;
  float distance() const { return distance_; }
  void SetPercent(float percent);
  void SetDistance(float distance);
  // Back to startPercent, ready to raise onEndReached again.
  void Restart();
  // Where the follower is on the path (before the offset).
  const SplineSample& result() const { return sample_; }

  void Start() override;
  void Update() override;

 private:
  void Place();
  float distance_ = 0;
  float direction_ = 1;
  bool atEnd_ = false;
  bool placed_ = false;
  SplineSample sample_;
};

}  // namespace engine
