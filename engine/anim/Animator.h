#pragma once
// Plays a controller on its scene object: keeps the parameter values, moves
// between states by the transitions, advances the state's clip at the
// state's speed (times its speed parameter), calls the clip's events on the
// object's components by name, tells state behaviours of entry and exit, and
// poses the model's parts by the clip's curves (cross-fading on transitions;
// Play jumps without a fade). Stepped by AnimatorSystem while enabled; a
// disabled animator leaves the parts where they are (a ragdoll takes over).
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class AnimatorController;
class AnimationClip;
class AnimatorPose;
class StateMachineBehaviour;
struct AnimatorStateTransition;

class Animator : public Behaviour {
 public:
  // Content names it ("controller": "Weapon").
  std::shared_ptr<RuntimeAnimatorController> controller;
  float speed = 1;
  // Real time rather than game time (menus that animate while paused).
  bool unscaledTime = false;
  // The state to start in instead of the controller's default ("": the
  // default), so a scene can show a model in a chosen pose.
  std::string startState;

  const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const { return controller; }
  // A controller over the same states (an override of the present one) keeps
  // the state and parameters; any other starts afresh.
  void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> c);

  void SetFloat(const std::string& name, float value);
  void SetInteger(const std::string& name, int value);
  void SetBool(const std::string& name, bool value);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  float GetFloat(const std::string& name);
  int GetInteger(const std::string& name);
  bool GetBool(const std::string& name);
  bool HasParameter(const std::string& name);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex = 0);
  // The current state's name ("" before the first step or without a controller).
  std::string currentStateName() const;
  bool IsInState(const std::string& state) const { return currentStateName() == state; }
  // Jumps to a state now (exit and entry are told as for a transition).
  void Play(const std::string& state, float normalizedTime = 0);

  // One step: transitions, then the clip's time and events, then the pose.
  void Evaluate(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;
  Animator();
  ~Animator() override;

 private:
  void Advance(float deltaTime);
  void SamplePose(float deltaTime);
  void EnsureBound();
  int Index(const std::string& name, const char* use);
  bool Holds(const AnimatorStateTransition& t) const;
  const AnimatorStateTransition* PickTransition() const;
  void Enter(int state, float time);
  void Exit();
  AnimatorStateInfo Info() const;
  float ClipLength() const;
  bool FireEvents(const AnimationClip& clip, float from, float to);

  const AnimatorController* def_ = nullptr;
  const RuntimeAnimatorController* bound_ = nullptr;
  std::vector<float> values_;
  std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;
  int state_ = -1;
  float time_ = 0;
  // Bumped by every state change and controller swap: an event receiver that
  // causes one ends the events of the step that called it.
  unsigned generation_ = 0;
  std::set<std::string> warned_;
  std::unique_ptr<AnimatorPose> pose_;  // made when a clip with curves first plays
  // The clip last found, in this generation, to play on a controller without curves.
  const AnimationClip* unposedClip_ = nullptr;
  unsigned unposedGeneration_ = 0;
};

}  // namespace engine
