/*
 * Plays an AnimatorController on one object. The controller's definition is shared; the current
 * state, its time, the parameter values and the behaviour copies belong to the animator and are
 * rebuilt by EnsureBound when the definition changes. Evaluate drives a frame: Advance takes at
 * most one transition, moves time, fires clip events and updates behaviours, then SamplePose
 * writes the pose. Events and behaviours may call back in to change state, disable or destroy the
 * animator, so the frame code checks a Ref, and generation_, which rises on exit, entry and
 * controller change.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorPose.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/data/LoadContext.h"
#include "engine/data/Reflect.h"
#include "engine/anim/AnimatorControllerCodec.h"
#include "engine/platform/Log.h"
#include "engine/scene/FaultGuard.h"
#include "engine/scene/World.h"

namespace engine {

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::OnEnable() { World::Current().System<AnimatorSystem>().Add(this); }

void Animator::OnDisable() {
  if (auto* s = World::Current().FindSystem<AnimatorSystem>()) s->Remove(this);
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> c) {
  controller = std::move(c);
  EnsureBound();
}

// The controller field can also be assigned without the setter, so methods that need the
// definition call this first and a change is noticed on the next use.
void Animator::EnsureBound() {
  if (controller.get() == bound_ && (controller || !def_)) return;
  bound_ = controller.get();
  ++generation_;
  const AnimatorController* def = controller ? &controller->definition() : nullptr;
  if (def == def_) return;  // an override over the same states: keep playing
  def_ = def;
  state_ = -1;
  time_ = 0;
  values_.clear();
  behaviours_.clear();
  if (!def_) return;
  // One float per parameter, at the same index as in the definition, whatever its type; SetBool
  // and SetTrigger store 0 or 1.
  for (const auto& p : def_->parameters) values_.push_back(p.defaultValue);
  // Every animator has its own behaviours, copied from the loaded settings.
  for (const auto& s : def_->states) {
    std::vector<std::unique_ptr<StateMachineBehaviour>> list;
    for (const auto& proto : s.behaviours) {
      const TypeInfo& type = proto->GetType();
      if (!type.factory) continue;
      std::unique_ptr<StateMachineBehaviour> b(static_cast<StateMachineBehaviour*>(type.factory()));
      CopyContext ctx;
      type.ForEachField([&](const FieldInfo& f) { f.Copy(static_cast<Object*>(b.get()), static_cast<Object*>(proto.get()), ctx); });
      list.push_back(std::move(b));
    }
    behaviours_.push_back(std::move(list));
  }
}

int Animator::Index(const std::string& name, const char* use) {
  EnsureBound();
  if (!def_) return -1;
  const int i = def_->ParameterIndex(name);
  if (i < 0 && warned_.insert(name).second)
    Log::Warning("Animator on '" + sceneObject().name() + "': controller '" + controller->name + "' has no parameter '" +
                 name + "' (" + use + ")");
  return i;
}

void Animator::SetFloat(const std::string& name, float value) {
  if (int i = Index(name, "SetFloat"); i >= 0) values_[static_cast<std::size_t>(i)] = value;
}
void Animator::SetInteger(const std::string& name, int value) {
  if (int i = Index(name, "SetInteger"); i >= 0) values_[static_cast<std::size_t>(i)] = static_cast<float>(value);
}
void Animator::SetBool(const std::string& name, bool value) {
  if (int i = Index(name, "SetBool"); i >= 0) values_[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}
// Stays at 1 until Advance takes a transition that tests it, or until it is overwritten.
void Animator::SetTrigger(const std::string& name) {
  if (int i = Index(name, "SetTrigger"); i >= 0) values_[static_cast<std::size_t>(i)] = 1;
}
void Animator::ResetTrigger(const std::string& name) {
  if (int i = Index(name, "ResetTrigger"); i >= 0) values_[static_cast<std::size_t>(i)] = 0;
}
float Animator::GetFloat(const std::string& name) {
  const int i = Index(name, "GetFloat");
  return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0;
}
int Animator::GetInteger(const std::string& name) { return static_cast<int>(std::lround(GetFloat(name))); }
bool Animator::GetBool(const std::string& name) { return GetFloat(name) != 0; }
bool Animator::HasParameter(const std::string& name) {
  EnsureBound();
  return def_ && def_->ParameterIndex(name) >= 0;
}

std::string Animator::currentStateName() const {
  return def_ && state_ >= 0 ? def_->states[static_cast<std::size_t>(state_)].name : std::string();
}

float Animator::ClipLength() const {
  if (!def_ || state_ < 0) return 0;
  const AnimationClip* clip = bound_->ResolveClip(def_->states[static_cast<std::size_t>(state_)].clipIndex);
  return clip ? clip->length : 1;
}

AnimatorStateInfo Animator::Info() const {
  AnimatorStateInfo info;
  if (!def_ || state_ < 0) return info;
  const AnimatorState& s = def_->states[static_cast<std::size_t>(state_)];
  const AnimationClip* clip = bound_->ResolveClip(s.clipIndex);
  info.name = s.name;
  info.length = clip ? clip->length : 1;
  info.loop = clip && clip->loop;
  // Not wrapped: 1.25 s into a looping 0.5 s clip gives 2.5, two laps and a half.
  info.normalizedTime = info.length > 0 ? time_ / info.length : 0;
  info.speed = speed * s.speed;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) {
  EnsureBound();
  return Info();
}

// Adds exactly one to generation_ itself, which Advance relies on to notice a callback that
// changed state.
void Animator::Exit() {
  if (state_ < 0) return;
  const AnimatorStateInfo info = Info();
  ++generation_;
  for (auto& b : behaviours_[static_cast<std::size_t>(state_)])
    FaultGuard::Run(this, FaultCall::StateBehaviour, [&] { b->OnStateExit(*this, info, 0); }, "OnStateExit");
}

void Animator::Enter(int state, float time) {
  state_ = state;
  time_ = time;
  ++generation_;
  const AnimatorStateInfo info = Info();
  const unsigned gen = generation_;
  Ref<Animator> self(this);
  for (auto& b : behaviours_[static_cast<std::size_t>(state)]) {
    FaultGuard::Run(this, FaultCall::StateBehaviour, [&] { b->OnStateEnter(*this, info, 0); }, "OnStateEnter");
    // A behaviour that calls Play here has already moved the animator on; the remaining ones of
    // this entry are then skipped.
    if (!self || gen != generation_) return;
  }
}

void Animator::Play(const std::string& state, float normalizedTime) {
  EnsureBound();
  if (!def_) return;
  const int i = def_->StateIndex(state);
  if (i < 0) {
    Log::Warning("Animator on '" + sceneObject().name() + "': controller '" + controller->name + "' has no state '" +
                 state + "'");
    return;
  }
  Ref<Animator> self(this);
  Exit();
  if (!self) return;
  // Set ahead of Enter because ClipLength reads the current state: 0.5 into a 0.8 s clip starts at
  // 0.4 s.
  state_ = i;
  if (pose_) pose_->BeginFade(0);
  Enter(i, normalizedTime * ClipLength());
}

// Exit time counts laps from entry, so 0.9 on a looping 1 s clip holds from 0.9 s onward, not just
// near each lap's end. All conditions must hold; a transition with none and no exit time holds at
// once.
bool Animator::Holds(const AnimatorStateTransition& t) const {
  if (t.hasExitTime) {
    const float length = ClipLength();
    if (length > 0 && time_ / length < t.exitTime) return false;
  }
  for (const auto& c : t.conditions) {
    const float v = values_[static_cast<std::size_t>(c.parameterIndex)];
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = v != 0; break;
      case AnimatorConditionMode::IfNot: ok = v == 0; break;
      case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
      case AnimatorConditionMode::Less: ok = v < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = v == c.threshold; break;
      case AnimatorConditionMode::NotEqual: ok = v != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

const AnimatorStateTransition* Animator::PickTransition() const {
  // Any-state transitions come first, and the first match in list order wins. Without the self
  // check, one whose condition stays true would restart its own state every frame.
  for (const auto& t : def_->anyStateTransitions)
    if ((t.destinationIndex != state_ || t.canTransitionToSelf) && Holds(t)) return &t;
  for (const auto& t : def_->states[static_cast<std::size_t>(state_)].transitions)
    if (Holds(t)) return &t;
  return nullptr;
}

// Fires events in the half-open span from `from` up to `to`, so an event on the border of two
// steps fires in one of them only. False means a callback changed state, disabled or destroyed the
// animator, and the caller must stop without touching members.
bool Animator::FireEvents(const AnimationClip& clip, float from, float to) {
  const float L = clip.length;
  if (clip.events.empty() || L <= 0 || to <= from) return true;
  Ref<Animator> self(this);
  const unsigned gen = generation_;
  auto fire = [&](const AnimationEvent& e) {
    if (!sceneObject().SendMessage(e.functionName, e.parameter) && warned_.insert("#" + e.functionName).second)
      Log::Warning("Animator on '" + sceneObject().name() + "': no receiver for event '" + e.functionName +
                   "' of clip '" + clip.name + "'");
    return self && gen == generation_ && isActiveAndEnabled();
  };
  if (!clip.loop) {
    if (from >= L) return true;
    const float end = to < L ? to : L;
    // The second test lets the step that reaches the end fire events at the end itself: at length
    // 1, a step from 0.98 to 1.01 fires one at 1, and the next step returns above.
    for (const auto& e : clip.events)
      if (e.time >= from && (e.time < end || (to >= L && e.time >= L)))
        if (!fire(e)) return false;
    return true;
  }
  // A fast clip may pass several laps in one step; the events of each lap fire in turn.
  long long lap = static_cast<long long>(std::floor(from / L));
  // With a 0.1 s clip, a step from 0.08 to 0.27 covers 0.08 to 0.1, then a full lap, then 0 to
  // 0.07, so an event at 0.05 fires twice. The cap of 64 laps bounds a huge step; later laps in it
  // fire nothing.
  for (int guard = 0; guard < 64; ++guard, ++lap) {
    const float lapStart = static_cast<float>(lap) * L;
    if (lapStart >= to) break;
    const float a = from > lapStart ? from - lapStart : 0;
    const float b = to < lapStart + L ? to - lapStart : L;
    for (const auto& e : clip.events)
      if (e.time >= a && e.time < b)
        if (!fire(e)) return false;
  }
  return true;
}

void Animator::Evaluate(float deltaTime) {
  Ref<Animator> self(this);
  Advance(deltaTime);
  if (self && def_ && state_ >= 0 && isActiveAndEnabled()) SamplePose(deltaTime);
}

void Animator::SamplePose(float deltaTime) {
  const AnimationClip* clip = bound_->ResolveClip(def_->states[static_cast<std::size_t>(state_)].clipIndex);
  if (!clip) return;
  // Animators whose clips have no curves never make a pose. The first that
  // does finds every part its controller's clips move while they are at rest.
  if (!pose_) {
    // Remembers that the controller's clips had no curves, so the scan runs again only after the
    // clip or generation_ changes.
    if (clip == unposedClip_ && generation_ == unposedGeneration_) return;
    bool posed = !clip->curves.empty();
    for (std::size_t i = 0; !posed && i < def_->clips.size(); ++i)
      if (const AnimationClip* c = bound_->ResolveClip(static_cast<int>(i))) posed = !c->curves.empty();
    if (!posed) {
      unposedClip_ = clip;
      unposedGeneration_ = generation_;
      return;
    }
    pose_ = std::make_unique<AnimatorPose>();
    for (std::size_t i = 0; i < def_->clips.size(); ++i)
      if (const AnimationClip* c = bound_->ResolveClip(static_cast<int>(i))) pose_->Prepare(transform(), *c);
  }
  pose_->Apply(transform(), *clip, time_, deltaTime * speed);
}

// Entering the first state does not end the step: a transition may follow in the same call, and
// the state reached then gets the whole deltaTime.
void Animator::Advance(float deltaTime) {
  EnsureBound();
  if (!def_ || def_->states.empty()) return;
  Ref<Animator> self(this);
  if (state_ < 0) {
    int first = def_->defaultState;
    if (!startState.empty()) {
      const int i = def_->StateIndex(startState);
      if (i >= 0) first = i;
      else if (warned_.insert("@" + startState).second)
        Log::Warning("Animator on '" + sceneObject().name() + "': controller '" + controller->name + "' has no state '" +
                     startState + "' to start in; starting in its default state");
    }
    Enter(first, 0);
    if (!self || !isActiveAndEnabled() || state_ < 0) return;
  }
  if (const AnimatorStateTransition* t = PickTransition()) {
    // Triggers are spent by the transition that used them.
    for (const auto& c : t->conditions)
      if (def_->parameters[static_cast<std::size_t>(c.parameterIndex)].type == AnimatorControllerParameterType::Trigger)
        values_[static_cast<std::size_t>(c.parameterIndex)] = 0;
    // Copied before Exit, because a callback may swap the controller and `t` points into its
    // definition.
    const int to = t->destinationIndex;
    if (pose_) pose_->BeginFade(t->duration);
    // Exit adds one; any further rise means OnStateExit changed the state or controller, and this
    // transition is dropped.
    const unsigned gen = generation_ + 1;
    Exit();
    if (!self || gen != generation_) return;
    Enter(to, 0);
    if (!self || !isActiveAndEnabled()) return;
  }
  const AnimatorState& s = def_->states[static_cast<std::size_t>(state_)];
  float rate = speed * s.speed;
  if (s.speedParameterIndex >= 0) rate *= values_[static_cast<std::size_t>(s.speedParameterIndex)];
  // Catches negative and NaN rates: speed 1 times a parameter of -0.5 holds the time still instead
  // of running it back.
  if (!(rate > 0)) rate = 0;
  const float from = time_;
  time_ += deltaTime * rate;
  const unsigned gen = generation_;
  if (const AnimationClip* clip = bound_->ResolveClip(s.clipIndex))
    if (!FireEvents(*clip, from, time_)) return;
  if (gen != generation_ || state_ < 0) return;
  auto& list = behaviours_[static_cast<std::size_t>(state_)];
  if (list.empty()) return;
  const AnimatorStateInfo info = Info();
  for (auto& b : list) {
    FaultGuard::Run(this, FaultCall::StateBehaviour, [&] { b->OnStateUpdate(*this, info, 0); }, "OnStateUpdate");
    if (!self || gen != generation_) return;
  }
}

static TypeRegistration<Animator> registration("Animator", [](auto& t) {
  t.template Base<Behaviour>();
  t.Field("controller", &Animator::controller);
  t.Field("speed", &Animator::speed);
  t.Field("unscaledTime", &Animator::unscaledTime);
  t.Field("startState", &Animator::startState);
  t.Method("SetTrigger", &Animator::SetTrigger);
  t.Method("ResetTrigger", &Animator::ResetTrigger);
  // Wrapped because the message carries one argument; one that is not a string is ignored.
  t.Method("Play", 1, [](Animator& a, const MethodArg& arg) {
    if (auto* s = std::get_if<std::string>(&arg)) a.Play(*s);
  });
});

}  // namespace engine
