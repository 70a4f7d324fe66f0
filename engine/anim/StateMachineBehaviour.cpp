/*
 * Registers StateMachineBehaviour under its own name during static initialization.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include "engine/data/Reflect.h"

namespace engine {

static TypeRegistration<StateMachineBehaviour> registration("StateMachineBehaviour", nullptr);

}  // namespace engine
