#include "game/core/StateTransition.h"

#include "engine/data/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweens.h"
#include "game/core/State.h"

void StateTransition::Transition(State* from, State* to, std::function<void()> transitionDone) {
  if (from && to && enterDelay > 0) {
    from->ExitState();
    // The delay belongs to no component: it runs out even if the machine goes
    // meanwhile. The entered state is held by reference, so a state destroyed
    // during the delay is skipped rather than called.
    engine::Ref<State> next(to);
    engine::Tweens::DelayedCall(
        enterDelay,
        [next, done = std::move(transitionDone)] {
          if (State* s = next.get()) s->EnterState();
          if (done) done();
        },
        true);
    return;
  }
  if (from) from->ExitState();
  if (to) to->EnterState();
  if (transitionDone) transitionDone();
}

static engine::TypeRegistration<StateTransition> registration("StateTransition", [](auto& t) {
  t.template Base<engine::DataAsset>();
  t.Field("enterDelay", &StateTransition::enterDelay);
});
