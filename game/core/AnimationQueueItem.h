#pragma once
// One presentation step waiting in an animation queue: the function that
// starts it (and returns its promise) and the promise handed to the caller.
#include <functional>

#include "engine/promise/Promise.h"

struct AnimationQueueItem {
  std::function<engine::Promise<>()> func;
  engine::Promise<> promise;
};
