#pragma once
// A service that takes part in the frame (physics, animation, tweens, user
// interface, rendering). Systems are created on first use by World::System<T>()
// and called at their phase in ascending `order`.
namespace engine {

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual int order() const { return 0; }
  // After FixedUpdate of every component: step the simulation and report contacts.
  virtual void PhysicsStep(float fixedDeltaTime) {}
  // After the routines of the frame: animators, then tweens (by order).
  virtual void AfterUpdate(float deltaTime, float unscaledDeltaTime) {}
  // After LateUpdate: layout, then rendering.
  virtual void AfterLateUpdate() {}
  // End of the frame, after pending destructions.
  virtual void EndOfFrame() {}
  // The world's scenes are about to be unloaded (objects are still alive).
  virtual void BeforeSceneUnload() {}
};

}  // namespace engine
