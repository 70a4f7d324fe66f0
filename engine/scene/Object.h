#pragma once
// Base of everything a Ref can point at: scene objects, components, data
// assets. Each object owns a shared liveness record that outlives it, so a
// Ref held anywhere can tell that its object is gone.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;
class TypeInfo;

struct ObjectLife {
  Object* object = nullptr;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<ObjectLife>& life() const { return life_; }
  bool alive() const { return life_->object != nullptr; }
  std::uint64_t instanceId() const { return id_; }

  // The registered type of this object (an unregistered C++ type gets a
  // default entry on first use).
  virtual const TypeInfo& GetType() const;
  // Debug text: "name (TypeName)" for scene objects and components.
  virtual std::string ToString() const;

 protected:
  // Called by the owner when the object is torn down: every Ref reads none
  // from here on, even before the memory goes.
  void MarkDead() { life_->object = nullptr; }

 private:
  friend class World;
  friend class FaultGuard;
  std::shared_ptr<ObjectLife> life_;
  std::uint64_t id_;
  // One bit per kind of call whose fault has been logged for this object.
  mutable std::uint32_t reportedFaults_ = 0;
};

}  // namespace engine
