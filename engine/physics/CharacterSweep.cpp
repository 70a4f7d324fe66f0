/*
 * Moves the upright character capsule through the collision world by sweeps. Move first pushes the
 * capsule out of overlaps, then tries the motion as a lift, a rise, a few horizontal slides and a
 * drop, repeating it without the lift if that ended on steep ground. The final position is written
 * to the transform, the entry and the collision object before hits are reported, because the
 * handlers run other components' code.
 */
#include "engine/physics/CharacterSweep.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/PhysicsBodies.h"
#include "engine/platform/Log.h"
#include "engine/scene/FaultGuard.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// How far the character body keeps from what it slides along.
constexpr float kCharacterGap = 0.01f;

// Keeps the closest surface that can block the character. The constructor sets only the end
// points, so bullet, self and dir must be filled in before the sweep starts.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  const BulletWorld* bullet;
  const PhysicsEntry* self;
  btVector3 dir;
  SweepCallback(const btVector3& a, const btVector3& b) : ClosestConvexResultCallback(a, b) {}
  // Static colliders count here, while triggers and other colliders of the same owner do not. The
  // probe in Depenetrate applies the same rules, so both agree on what is solid.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    PhysicsEntry* e = EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    if (!e || !e->collider || e == self || e->trigger) return false;
    if (e->owner == self->owner) return false;
    return bullet->LayersCollide(self->owner->layer(), e->owner->layer());
  }
  // A rejected surface leaves the closest fraction alone, so one further on can still be the hit.
  // A floor normal (0, 1, 0) against a level direction gives 0, which lets a body resting on the
  // floor slide over it.
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A surface the body is moving away from does not stop it.
    if (n.dot(dir) >= -1e-4f) return 1;
    return ClosestConvexResultCallback::addSingleResult(r, true);
  }
};


}  // namespace

CharacterSweep::Sweep CharacterSweep::SweepCapsule(const btConvexShape& shape, const PhysicsEntry& self, const Vector3& from, const Vector3& delta) {
  Sweep s;
  float len = delta.magnitude();
  // Guards the division by len below.
  if (len < 1e-6f) return s;
  Vector3 to = from + delta;
  SweepCallback cb(Bt(from), Bt(to));
  cb.bullet = &bullet_;
  cb.self = &self;
  cb.dir = Bt(delta / len);
  btTransform a(btQuaternion::getIdentity(), Bt(from)), b(btQuaternion::getIdentity(), Bt(to));
  bullet_.world.convexSweepTest(&shape, a, b, cb, 0);
  if (!cb.hasHit()) {
    s.distance = len;
    return s;
  }
  s.hit = true;
  // The gap is taken off the distance so the next sweep does not start in contact: a hit halfway
  // along 1 unit gives 0.49, and one nearer than the gap gives 0.
  s.distance = std::max(0.0f, static_cast<float>(cb.m_closestHitFraction) * len - kCharacterGap);
  s.point = Ev(cb.m_hitPointWorld);
  s.normal = Ev(cb.m_hitNormalWorld).normalized();
  s.entry = EntryOf(cb.m_hitCollisionObject);
  return s;
}

// Pushes the capsule out of what it overlaps, testing again after each push since that may cause a
// new overlap. It gives up after four rounds and returns the position reached.
Vector3 CharacterSweep::Depenetrate(btCollisionShape& shape, const PhysicsEntry& self, Vector3 pos) {
  for (int iter = 0; iter < 4; ++iter) {
    struct Cb : btCollisionWorld::ContactResultCallback {
      const BulletWorld* bullet;
      const PhysicsEntry* self;
      const btCollisionObject* probe;
      btVector3 push{0, 0, 0};
      bool any = false;
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        PhysicsEntry* e = EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!e || !e->collider || e == self || e->trigger) return false;
        if (e->owner == self->owner) return false;
        return bullet->LayersCollide(self->owner->layer(), e->owner->layer());
      }
      btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                               const btCollisionObjectWrapper*, int, int) override {
        btScalar d = cp.getDistance();
        // Overlaps up to a millimetre are left alone, so plain resting contact does not push the
        // body.
        if (d >= -1e-3f) return 0;
        // Normal on B points from B toward A; push the probe out of the other shape.
        btVector3 n = w0->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        btVector3 want = n * (-d);
        // Each axis keeps its largest push instead of a sum: two floor contacts 0.02 and 0.03 deep
        // lift by 0.03, not 0.05.
        for (int k = 0; k < 3; ++k)
          if (std::fabs(want[k]) > std::fabs(push[k])) push[k] = want[k];
        any = true;
        return 0;
      }
    } cb;
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(pos)));
    cb.bullet = &bullet_;
    cb.self = &self;
    cb.probe = &probe;
    bullet_.world.contactTest(&probe, cb);
    if (!cb.any) break;
    pos += Ev(cb.push);
  }
  return pos;
}

int CharacterSweep::Move(CharacterController& cc, const Vector3& motion) {
  PhysicsEntry* self = cc.entry();
  if (!self || !self->object) return CollisionNone;
  // Checked before anything is written, so a bad vector cannot reach the transform or the
  // collision world.
  if (!Finite(motion)) {
    Log::Warning("Physics: character body on '" + cc.sceneObject().Path() + "' was asked to move by a vector that is not a number; it stays");
    return CollisionNone;
  }
  bodies_.SyncEntry(*self);
  Transform& t = cc.transform();
  Vector3 objectPos = t.position();
  if (!Finite(objectPos)) return CollisionNone;
  // The centre is scaled but not rotated, in keeping with the upright capsule. Sweeps work on the
  // capsule's centre, and the offset is taken off again at the end.
  Vector3 offset = Vector3::Scale(cc.center, t.lossyScale());
  float r = std::max(cc.worldRadius(), 1e-4f);
  float h = std::max(cc.worldHeight(), 2 * r);
  // Bullet's capsule takes the length between the cap centres, hence height less the diameter.
  btCapsuleShape shape(r, h - 2 * r);
  // A surface is walkable when its normal's y is at least this: about 0.707 for a 45 degree limit.
  const float cosLimit = std::cos(std::clamp(cc.slopeLimit, 0.0f, 90.0f) * 0.017453292f);
  const float step = std::clamp(cc.stepOffset, 0.0f, h);

  struct HitInfo {
    Ref<Collider> collider;
    Vector3 point, normal;
  };
  std::vector<HitInfo> hits;
  auto note = [&](const Sweep& s) {
    if (s.entry) hits.push_back({Ref<Collider>(s.entry->collider), s.point, s.normal});
  };

  Vector3 start = Depenetrate(shape, *self, objectPos + offset);
  Vector3 horizontal(motion.x, 0, motion.z);
  // May run twice, so it starts from the same point each time and drops the hits and flags of the
  // earlier try.
  auto attempt = [&](float stepUp, int& flags, std::size_t& hitMark, bool& steepLanding) {
    flags = CollisionNone;
    hits.resize(hitMark);
    steepLanding = false;
    Vector3 cur = start;
    float up = 0;
    if (stepUp > 0) {
      Sweep s = SweepCapsule(shape, *self, cur, Vector3(0, stepUp, 0));
      // A low ceiling can cut the lift short; the real rise is kept so that the drop below takes
      // back just that much.
      up = s.distance;
      cur.y += up;
    }
    if (motion.y > 0) {
      Sweep s = SweepCapsule(shape, *self, cur, Vector3(0, motion.y, 0));
      cur.y += s.distance;
      if (s.hit) {
        flags |= CollisionAbove;
        note(s);
      }
    }
    Vector3 remaining = horizontal;
    for (int iter = 0; iter < 4 && remaining.sqrMagnitude() > 1e-12f; ++iter) {
      Sweep s = SweepCapsule(shape, *self, cur, remaining);
      float len = remaining.magnitude();
      Vector3 dir = remaining / len;
      cur += dir * s.distance;
      if (!s.hit) break;
      note(s);
      Vector3 left = dir * (len - s.distance);
      Vector3 n = s.normal;
      if (n.y >= cosLimit) {
        // Walkable slope: go along it.
        remaining = Vector3::ProjectOnPlane(left, n);
        flags |= CollisionBelow;
      } else {
        if (n.y < -0.7f) flags |= CollisionAbove;
        else flags |= CollisionSides;
        // A wall or a slope too steep to climb stops the part of the motion that goes into it.
        Vector3 nh(n.x, 0, n.z);
        // A normal that is almost vertical has no sideways direction to slide along, so the motion
        // ends here.
        if (nh.sqrMagnitude() < 1e-8f) break;
        nh = nh.normalized();
        // With (1, 0, 1) left and a wall normal of (-1, 0, 0), the dot product is -1 and (0, 0, 1)
        // remains. The flattened normal makes a steep slope act as an upright wall, so it cannot
        // carry the body up.
        remaining = left - nh * Vector3::Dot(left, nh);
        remaining.y = 0;
      }
    }
    // The lift is undone together with any downward motion: a rise of 0.3 and a motion of -0.05
    // sweep down 0.35.
    float down = up + std::max(0.0f, -motion.y);
    if (down > 0) {
      Sweep s = SweepCapsule(shape, *self, cur, Vector3(0, -down, 0));
      cur.y -= s.distance;
      if (s.hit) {
        note(s);
        if (s.normal.y > 0.05f) flags |= CollisionBelow;
        else flags |= CollisionSides;
        steepLanding = s.normal.y < cosLimit;
      }
    }
    return cur;
  };

  std::size_t mark = 0;
  int flags = 0;
  bool steep = false;
  Vector3 end = attempt(horizontal.sqrMagnitude() > 0 ? step : 0, flags, mark, steep);
  // Only a landing above the start is retried; steep ground reached on the level or downhill keeps
  // the first result.
  if (steep && end.y > start.y + 1e-3f && step > 0 && horizontal.sqrMagnitude() > 0) {
    // The step up carried the body onto ground too steep to stand on: walk without it.
    end = attempt(0, flags, mark, steep);
  }

  Vector3 newPos = end - offset;
  t.SetPosition(newPos);
  // The entry holds the capsule's centre, not the object's origin.
  self->position = end;
  self->object->setWorldTransform(Pose(end, Quaternion::identity()));
  bodies_.Wake(*self->object, self->stillSteps);
  // The world does not refresh every box by itself, so without this the broadphase would keep the
  // old place.
  bullet_.world.updateSingleAabb(self->object);

  // A handler may destroy the controller, a collider or a listed component, so each is held by
  // reference and checked again before use.
  Ref<CharacterController> ccRef(&cc);
  for (HitInfo& hi : hits) {
    if (!ccRef) break;
    if (!hi.collider) continue;
    ControllerColliderHit hit;
    hit.controller = &cc;
    hit.collider = hi.collider.get();
    hit.point = hi.point;
    hit.normal = hi.normal;
    hit.moveDirection = motion.normalized();
    hit.moveLength = motion.magnitude();
    // The components as they are now: one added by a hit waits for the next move.
    std::vector<Ref<Component>> list;
    for (auto& c : cc.sceneObject().components()) list.emplace_back(c.get());
    for (auto& ref : list) {
      Component* c = ref.get();
      if (c && ccRef && hi.collider)
        FaultGuard::Run(c, FaultCall::OnControllerColliderHit, [&] { c->OnControllerColliderHit(hit); });
    }
  }
  return flags;
}

}  // namespace engine
