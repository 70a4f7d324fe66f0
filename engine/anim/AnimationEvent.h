#pragma once
// A named moment of a clip: when the clip's time passes it, the animator
// calls the method registered under `functionName` on every component of
// its object that has one (SceneObject::SendMessage).
#include <string>

#include "engine/reflect/TypeInfo.h"

namespace engine {

struct AnimationEvent {
  float time = 0;
  std::string functionName;
  MethodArg parameter;
};

}  // namespace engine
