#pragma once
// How a state machine carries out a change: leave the old state, then enter
// the new one at once or after `enterDelay` seconds of real time.
#include <functional>

#include "engine/data/DataAsset.h"

class State;

class StateTransition : public engine::DataAsset {
 public:
  float enterDelay = 0;

  // Calls `transitionDone` once the new state has been entered.
  virtual void Transition(State* from, State* to, std::function<void()> transitionDone);
};
