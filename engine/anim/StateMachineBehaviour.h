#pragma once
// Attached to a state in a controller file by its registered type name;
// each animator has its own instance and tells it when the state is entered,
// played and left. Register subclasses with a base of StateMachineBehaviour.
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/scene/Object.h"

namespace engine {

class Animator;

class StateMachineBehaviour : public Object {
 public:
  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
  virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
  virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
};

}  // namespace engine
