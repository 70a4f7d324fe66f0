/*
 * Advances a distance along the spline each update and writes the resulting pose to the object's
 * transform. distance_, in world units, is the one record of where the follower is; percent is
 * derived from it and the spline's current length. Update and the setters all finish in Place,
 * which samples the spline and adds the offsets. atEnd_ remembers an arrival so that Stop does not
 * announce it again each frame.
 */
#include "engine/spline/SplineFollower.h"

#include <algorithm>

#include "engine/data/Reflect.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/spline/Spline.h"

namespace engine {

// A new key has zero offset and covers 0 to 1, so it acts along the whole path. The reference
// points into the vector and is invalidated when adding keys reallocates it.
SplineOffsetKey& SplineFollower::FirstOffsetKey() {
  if (offsetKeys.empty()) offsetKeys.emplace_back();
  return offsetKeys.front();
}

Vector2 SplineFollower::motionOffset() const {
  const float p = percent();
  Vector2 sum;
  for (const auto& k : offsetKeys)
    if (p >= k.start && p <= k.end) sum = sum + k.offset;
  return sum;
}

float SplineFollower::percent() const {
  Spline* s = spline.get();
  const float len = s ? s->length() : 0;
  return len > 0 ? distance_ / len : 0;
}

void SplineFollower::SetPercent(float p) {
  Spline* s = spline.get();
  SetDistance(s ? std::clamp(p, 0.0f, 1.0f) * s->length() : 0);
}

void SplineFollower::SetDistance(float d) {
  Spline* s = spline.get();
  const float len = s ? s->length() : 0;
  distance_ = std::clamp(d, 0.0f, len);
  // Moving back from the end lets the next arrival raise the event again.
  if (distance_ < len) atEnd_ = false;
  Place();
}

void SplineFollower::Restart() {
  // Direction is reset before SetPercent, because Place uses it to turn the object.
  direction_ = 1;
  atEnd_ = false;
  SetPercent(startPercent);
}

void SplineFollower::Start() {
  if (spline) Restart();
}

void SplineFollower::Update() {
  Spline* s = spline.get();
  if (!s || !follow || s->pointCount() < 2) return;
  // Covers a spline assigned after Start, when nothing has been placed yet.
  if (!placed_) Restart();
  const float len = s->length();
  bool arrived = false;
  if (followSpeed != 0 && len > 0) {
    distance_ += followSpeed * direction_ * Time::deltaTime();
    switch (wrapMode) {
      case SplineWrapMode::Stop:
        if (distance_ >= len) {
          distance_ = len;
          // True only on the first frame at the end; later frames find atEnd_ already set.
          arrived = !atEnd_;
          atEnd_ = true;
        } else {
          if (distance_ < 0) distance_ = 0;
          atEnd_ = false;
        }
        break;
      case SplineWrapMode::Loop:
        // Subtracting keeps the overshoot: with a length of 10, 10.4 continues at 0.4. A step may
        // span several laps, hence the loop.
        while (distance_ >= len) {
          distance_ -= len;
          arrived = true;
        }
        while (distance_ < 0) distance_ += len;
        break;
      case SplineWrapMode::PingPong:
        if (distance_ >= len) {
          // Reflects the overshoot: with a length of 10, 10.4 becomes 9.6 on the way back.
          distance_ = len - (distance_ - len);
          direction_ = -direction_;
          arrived = true;
        } else if (distance_ < 0) {
          distance_ = -distance_;
          direction_ = -direction_;
        }
        // A step longer than the whole path would still lie outside after one reflection, for
        // example 25 on a length of 10 gives -5.
        distance_ = std::clamp(distance_, 0.0f, len);
        break;
    }
  }
  // Placed before the event, so listeners see the final pose and a Restart from a listener is not
  // overwritten. It also runs at zero speed, which keeps up with a moving spline or changed
  // offsets.
  Place();
  if (arrived) onEndReached.Invoke();
}

void SplineFollower::Place() {
  Spline* s = spline.get();
  if (!s || s->pointCount() < 1) return;
  placed_ = true;
  // Stored without the offset, which is added only to the position written to the transform.
  sample_ = s->EvaluateAtDistance(distance_);
  const Vector2 off = motionOffset();
  Vector3 position = sample_.position + sample_.right() * off.x + sample_.up * off.y;
  Transform& t = transform();
  if (applyRotation) {
    Vector3 forward = direction_ < 0 ? -sample_.forward : sample_.forward;
    t.SetPositionAndRotation(position, Quaternion::LookRotation(forward, sample_.up));
  } else {
    t.SetPosition(position);
  }
}

static EnumRegistration<SplineWrapMode> wrapEnum("SplineWrapMode", {{"Stop", SplineWrapMode::Stop},
                                                                    {"Loop", SplineWrapMode::Loop},
                                                                    {"PingPong", SplineWrapMode::PingPong}});

static TypeRegistration<SplineOffsetKey> keyRegistration("SplineOffsetKey", [](auto& t) {
  t.Field("offset", &SplineOffsetKey::offset);
  t.Field("start", &SplineOffsetKey::start);
  t.Field("end", &SplineOffsetKey::end);
});

static TypeRegistration<SplineFollower> registration("SplineFollower", [](auto& t) {
  t.template Base<Behaviour>();
  t.Field("spline", &SplineFollower::spline);
  t.Field("follow", &SplineFollower::follow);
  t.Field("followSpeed", &SplineFollower::followSpeed);
  t.Field("wrapMode", &SplineFollower::wrapMode);
  t.Field("applyRotation", &SplineFollower::applyRotation);
  t.Field("startPercent", &SplineFollower::startPercent);
  t.Field("offsetKeys", &SplineFollower::offsetKeys);
  t.Field("onEndReached", &SplineFollower::onEndReached);
  t.Method("Restart", &SplineFollower::Restart);
  t.Method("SetPercent", &SplineFollower::SetPercent);
});

}  // namespace engine
