#include "game/core/StateMachine.h"

#include "engine/data/Reflect.h"

StateTransition* StateMachine::GetStateTransition() {
  if (!m_StateTransition) {
    ownTransition_ = std::make_unique<StateTransition>();
    m_StateTransition = ownTransition_.get();
  }
  return m_StateTransition.get();
}

State* StateMachine::Known(const void* kind) const {
  for (const KnownState& k : known_)
    if (k.kind == kind) return k.state.get();
  return nullptr;
}

void StateMachine::Remember(const void* kind, State* state) {
  if (!state) return;
  for (KnownState& k : known_)
    if (k.kind == kind) {
      k.state = state;
      return;
    }
  known_.push_back({kind, engine::Ref<State>(state)});
}

void StateMachine::Transition(State* value) {
  // None is never a request; without this check it would cancel a pending one.
  if (!value) return;
  if (value == _currentState.get() || value == _nextState.get() || _inTransition) return;
  _nextState = value;
}

void StateMachine::Update() {
  // Tested apart from the request: a requested state destroyed during a
  // delayed change must not let the state already left be stepped again.
  if (_inTransition) return;
  if (_nextState) {
    _inTransition = true;
    // The change may end after this machine is gone (a delayed entry): the
    // callback then has nothing to update.
    engine::Ref<StateMachine> self(this);
    GetStateTransition()->Transition(_currentState.get(), _nextState.get(), [self] {
      StateMachine* m = self.get();
      if (!m) return;
      m->_currentState = m->_nextState;
      m->_nextState = nullptr;
      m->_inTransition = false;
    });
    return;
  }
  if (State* s = _currentState.get()) s->UpdateState();
}

static engine::TypeRegistration<StateMachine> registration("StateMachine", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("m_StateTransition", &StateMachine::m_StateTransition);
});
