#include "engine/physics/ContactReports.h"

#include <algorithm>
#include <array>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/FaultGuard.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  return a < b ? (static_cast<std::uint64_t>(a) << 32) | b : (static_cast<std::uint64_t>(b) << 32) | a;
}

bool Live(const Ref<Collider>& c) { return c && c->entry(); }

// The type a component was made as, without a virtual call (every report
// asks it of every component of both objects).
const TypeInfo& TypeOfComponent(const Component& c) {
  const TypeInfo* made = c.madeAs();
  return made ? *made : c.GetType();
}

}  // namespace

// Trigger pairs have their contacts found afresh every step. The library
// keeps a point while the pair finds none and drops it only once its depth,
// measured along the normal it was found with, turns into a gap; a body
// teleported out against that normal looks deeper inside than ever. The
// broadphase drops a pair whose boxes parted only lazily (with a second pair
// on the volume it kept it for good), so the pair went on reporting Stay.
// Triggers push nothing, so persistent points buy them nothing.
void ContactReports::ForgetTriggerContacts() {
  btCollisionDispatcher& dispatcher = bullet_.dispatcher;
  int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    PhysicsEntry* a = EntryOf(m->getBody0());
    PhysicsEntry* b = EntryOf(m->getBody1());
    if (!a || !b || !(a->trigger || b->trigger)) continue;
    // The narrow phase skips a pair of two resting objects: keep what it found last.
    if (!m->getBody0()->isActive() && !m->getBody1()->isActive()) continue;
    m->clearManifold();
  }
}

void ContactReports::DropPairsOf(std::uint32_t id) {
  // Marked, not erased: the reports of this step may be walking the list.
  for (Pair& p : pairs_)
    if ((p.key >> 32) == id || (p.key & 0xffffffffu) == id) p.dropped = true;
}

std::size_t ContactReports::activePairCount() const {
  std::size_t n = 0;
  for (const Pair& p : pairs_) n += p.dropped ? 0 : 1;
  return n;
}

void ContactReports::Report() {
  // The pairs touching now, by key (a pair the library splits over two
  // manifolds counts once).
  touches_.clear();
  btCollisionDispatcher& dispatcher = bullet_.dispatcher;
  int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int contacts = m->getNumContacts();
    if (contacts == 0) continue;
    PhysicsEntry* a = EntryOf(m->getBody0());
    PhysicsEntry* b = EntryOf(m->getBody1());
    if (!a || !b || a->id == b->id) continue;
    bool touching = false;
    for (int k = 0; k < contacts && !touching; ++k) touching = m->getContactPoint(k).getDistance() <= kTouch;
    if (!touching || !bullet_.PairAllowed(*a, *b)) continue;
    if (a->id > b->id) std::swap(a, b);
    touches_.push_back({PairKey(a->id, b->id), a, b, m});
  }
  std::stable_sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
  touches_.erase(std::unique(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
                 touches_.end());

  // One walk over both sorted lists: a pair in both stays, one only now
  // enters, one only before exits.
  // Lists kept between steps (cleared, not freed): a step allocates only
  // when it sees more pairs than any step before.
  std::vector<Pair>& now = nextPairs_;
  std::vector<Pair>& exits = exits_;
  now.clear();
  exits.clear();
  kinds_.clear();
  std::size_t old = 0;
  for (const Touch& t : touches_) {
    while (old < pairs_.size() && pairs_[old].key < t.key) {
      if (!pairs_[old].dropped) exits.push_back(std::move(pairs_[old]));
      ++old;
    }
    Pair p;
    p.key = t.key;
    p.trigger = t.a->trigger || t.b->trigger;
    if (old < pairs_.size() && pairs_[old].key == t.key && !pairs_[old].dropped) {
      p.a = std::move(pairs_[old].a);
      p.b = std::move(pairs_[old].b);
      kinds_.push_back(Kind::Stay);
    } else {
      p.a = Ref<Collider>(t.a->collider);
      p.b = Ref<Collider>(t.b->collider);
      kinds_.push_back(Kind::Enter);
    }
    if (old < pairs_.size() && pairs_[old].key == t.key) ++old;
    now.push_back(std::move(p));
  }
  for (; old < pairs_.size(); ++old)
    if (!pairs_[old].dropped) exits.push_back(std::move(pairs_[old]));

  // Contacts are read now: a report may change the world and free the manifolds.
  std::vector<std::array<Collision, 2>>& collisions = collisions_;
  std::size_t used = 0;
  const auto fill = [&](const Pair& p, const btPersistentManifold* m) {
    if (used == collisions.size()) collisions.emplace_back();
    MakeCollision(p, 0, m, collisions[used][0]);
    MakeCollision(p, 1, m, collisions[used][1]);
    return static_cast<int>(used++);
  };
  std::vector<int>& slot = slots_;
  slot.assign(now.size() + exits.size(), -1);
  for (std::size_t i = 0; i < now.size(); ++i)
    if (!now[i].trigger) slot[i] = fill(now[i], touches_[i].manifold);
  for (std::size_t i = 0; i < exits.size(); ++i)
    if (!exits[i].trigger && Live(exits[i].a) && Live(exits[i].b)) slot[now.size() + i] = fill(exits[i], nullptr);
  std::swap(pairs_, now);

  for (std::size_t i = 0; i < pairs_.size(); ++i) {
    // A side that left the world during an earlier report is not told.
    if (pairs_[i].dropped) continue;
    Dispatch(pairs_[i], kinds_[i], slot[i] >= 0 ? collisions[slot[i]].data() : nullptr);
  }
  for (std::size_t i = 0; i < exits.size(); ++i) {
    const int s = slot[pairs_.size() + i];
    Dispatch(exits[i], Kind::Exit, s >= 0 ? collisions[s].data() : nullptr);
  }
}

void ContactReports::MakeCollision(const Pair& p, int side, const btPersistentManifold* m, Collision& col) {
  col.contacts.clear();  // keeps its room
  col.impulse = Vector3::zero();
  Collider* self = side == 0 ? p.a.get() : p.b.get();
  Collider* other = side == 0 ? p.b.get() : p.a.get();
  col.collider = other;
  auto velOf = [](Collider* c) {
    PhysicsEntry* e = c->entry();
    if (e && e->primary && e->body && e->body->bt) return Ev(e->body->bt->getLinearVelocity());
    return Vector3::zero();
  };
  col.relativeVelocity = velOf(other) - velOf(self);
  if (m) {
    PhysicsEntry* e0 = EntryOf(m->getBody0());
    bool selfIsBody0 = e0 && e0->collider == self;
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() > kTouch) continue;
      ContactPoint cp;
      // The library's normal points from body 1 toward body 0.
      Vector3 normal = Ev(pt.m_normalWorldOnB);
      cp.normal = selfIsBody0 ? normal : -normal;
      cp.point = Ev(selfIsBody0 ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA());
      cp.separation = static_cast<float>(pt.getDistance());
      cp.thisCollider = self;
      cp.otherCollider = other;
      col.contacts.push_back(cp);
      col.impulse += cp.normal * static_cast<float>(pt.getAppliedImpulse());
    }
  }
}

void ContactReports::Dispatch(const Pair& p, Kind kind, Collision* sides) {
  if (!p.trigger && !sides) return;  // a side was already gone when the step ended
  for (int side = 0; side < 2; ++side) {
    if (!Live(p.a) || !Live(p.b)) return;
    Collider& self = side == 0 ? *p.a : *p.b;
    Tell(self, side == 0 ? p.b : p.a, kind, sides ? &sides[side] : nullptr);
  }
}

// Every component of the collider's object hears the report, and those of
// its rigid body's object when the body sits on an ancestor. A collision
// report goes with its own Collision; a trigger report names the other collider.
void ContactReports::Tell(Collider& self, const Ref<Collider>& other, Kind kind, Collision* collision) {
  SceneObject* objects[2] = {&self.sceneObject(), nullptr};
  PhysicsEntry* e = self.entry();
  if (e && e->body && e->body->rb && &e->body->rb->sceneObject() != objects[0]) objects[1] = &e->body->rb->sceneObject();
  auto call = [&](Component& c) {
    if (collision) {
      switch (kind) {
        case Kind::Enter: FaultGuard::Run(&c, FaultCall::OnCollisionEnter, [&] { c.OnCollisionEnter(*collision); }); break;
        case Kind::Stay: FaultGuard::Run(&c, FaultCall::OnCollisionStay, [&] { c.OnCollisionStay(*collision); }); break;
        case Kind::Exit: FaultGuard::Run(&c, FaultCall::OnCollisionExit, [&] { c.OnCollisionExit(*collision); }); break;
      }
    } else {
      Collider& o = *other;
      switch (kind) {
        case Kind::Enter: FaultGuard::Run(&c, FaultCall::OnTriggerEnter, [&] { c.OnTriggerEnter(o); }); break;
        case Kind::Stay: FaultGuard::Run(&c, FaultCall::OnTriggerStay, [&] { c.OnTriggerStay(o); }); break;
        case Kind::Exit: FaultGuard::Run(&c, FaultCall::OnTriggerExit, [&] { c.OnTriggerExit(o); }); break;
      }
    }
  };
  // The components as they are now (one added by a report waits for the
  // next), and only those whose type listens to this kind of report.
  const auto hears = [collision](const Component& c) {
    const TypeInfo& type = TypeOfComponent(c);
    return (collision ? type.hasCollisionReports : type.hasTriggerReports) || !type.isComponent;
  };
  const auto listeners = [&hears](const SceneObject& obj, Component** only) {
    std::size_t count = 0;
    for (auto& c : obj.components())
      if (hears(*c) && ++count == 1 && only) *only = c.get();
    return count;
  };
  // A body's object without listeners (a character's root under its sensors)
  // has nothing to hear, so the collider's object is told as if alone.
  if (objects[1] && listeners(*objects[1], nullptr) == 0) objects[1] = nullptr;
  for (int k = 0; k < 2; ++k) {
    SceneObject* obj = objects[k];
    if (!obj) break;
    if (!collision && !other) return;
    Component* only = nullptr;
    const std::size_t count = listeners(*obj, &only);
    if (count == 0) continue;
    const bool after = k == 0 && objects[1];  // the body's object hears it next
    if (count == 1 && !after) {
      // Alive now, and nothing is told after it: no need to watch for its end.
      call(*only);
      return;
    }
    // Several listeners, or one more object after this one: each could be
    // destroyed by the report before it, so they are held by their life
    // records, on a list kept between reports and used as a stack (a report
    // may dispatch others above these).
    const std::size_t base = told_.size();
    for (auto& c : obj->components())
      if (hears(*c)) told_.emplace_back(c.get());
    const std::size_t end = told_.size();
    Ref<SceneObject> objRef(obj);
    struct Unstack {
      std::vector<Ref<Component>>& list;
      std::size_t base;
      ~Unstack() { list.resize(base); }
    } unstack{told_, base};
    for (std::size_t i = base; i < end; ++i) {
      Component* c = told_[i].get();
      if (!c || !objRef) continue;
      if (!collision && !other) return;
      call(*c);
    }
    if (!objRef) break;
  }
}

}  // namespace engine
