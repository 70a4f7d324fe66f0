#pragma once
// A behaviour attached to one scene object. The hooks are called by the
// world at fixed moments of the object's life; all are empty by default.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
class Collision;
class ControllerColliderHit;
class World;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  SceneObject& sceneObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;
  std::string ToString() const override;
  const TypeInfo& GetType() const override;
  // The entry the component was made from (its own C++ type's); none only
  // for a component made outside the registry.
  const TypeInfo* madeAs() const { return type_; }

  // Life cycle.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Physics reports.
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(Collision& collision) {}
  virtual void OnCollisionStay(Collision& collision) {}
  virtual void OnCollisionExit(Collision& collision) {}
  virtual void OnControllerColliderHit(ControllerColliderHit& hit) {}

  // Look-ups on the owning object (see SceneObject).
  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* AddComponent() const;

  // True while the component is enabled and its object is active in the hierarchy.
  bool isActiveAndEnabled() const { return activeAndEnabled_; }
  bool started() const { return started_; }
  bool destroyPending() const { return destroyPending_; }
  std::uint64_t sequence() const { return seq_; }
  // Spawn's copy takes the original's enabled flag before it comes to life.
  void CopyEnabledFrom(const Component& original) { enabledFlag_ = original.enabledFlag_; }

 protected:
  // Called once when the component enters the world's scenes, before any
  // Awake of its batch: engine components that a system must know from then
  // on (cameras, lights) join its lists here, so that a component waking
  // first in the same load still finds them.
  virtual void OnRegistered(World& world) {}

  // The enabled flag lives here so that the frame loop tests one byte per
  // component; Behaviour exposes it.
  bool enabledFlag_ = true;

 private:
  friend class World;
  friend class SceneObject;
  friend class Behaviour;
  SceneObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  std::uint64_t seq_ = 0;
  bool registered_ = false;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool activeAndEnabled_ = false;
  bool destroyPending_ = false;
  bool dying_ = false;
};

}  // namespace engine

// The look-up templates are defined with SceneObject.
#include "engine/scene/SceneObject.h"
