#pragma once
// A character's state machine. A requested state is entered by the machine's
// every-frame step, through its StateTransition, never in the middle of the
// caller's code; while a change is being carried out new requests are
// dropped. The current state is stepped every frame without a change.
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/core/State.h"
#include "game/core/StateTransition.h"

class StateMachine : public engine::Behaviour {
 public:
  // Designer-set; made in memory (enterDelay 0) on first use when not set.
  engine::Ref<StateTransition> m_StateTransition;
  engine::Ref<State> _currentState;
  engine::Ref<State> _nextState;
  bool _inTransition = false;

  StateTransition* GetStateTransition();
  void SetStateTransition(StateTransition* transition) { m_StateTransition = transition; }

  virtual State* CurrentState() const { return _currentState.get(); }
  // A request: the state changes in a later step, not now.
  virtual void SetCurrentState(State* value) { Transition(value); }

  // The T on the machine's object, added when there is none. Characters ask
  // every frame, and a look-up walks the object's components, so each state
  // found is kept while it lives (components are only ever appended, so the
  // first T stays the first).
  template <class T>
  T* GetState() {
    static const char kind = 0;
    if (State* known = Known(&kind)) return static_cast<T*>(known);
    T* state = GetComponent<T>();
    if (!state) state = AddComponent<T>();
    Remember(&kind, state);
    return state;
  }
  template <class T>
  void ChangeState() {
    SetCurrentState(GetState<T>());
  }

  virtual void Transition(State* value);
  void Update() override;

 private:
  State* Known(const void* kind) const;
  void Remember(const void* kind, State* state);

  std::unique_ptr<StateTransition> ownTransition_;
  struct KnownState {
    const void* kind;
    engine::Ref<State> state;
  };
  std::vector<KnownState> known_;
};
