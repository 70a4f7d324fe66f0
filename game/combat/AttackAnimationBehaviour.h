#pragma once
// On an attack state of a fighter's animator: entering the state is the
// attack's beginning and leaving it is its end, for animations whose clips
// carry no done moment of their own.
#include "engine/anim/StateMachineBehaviour.h"

class AttackAnimationBehaviour : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
};
