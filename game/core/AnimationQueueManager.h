#pragma once
// The game's one animation queue, kept across scene loads: presentation
// steps queued in one scene may finish in the next. Each Queue returns the
// promise of that step's end.
#include <functional>
#include <memory>

#include "engine/promise/Promise.h"
#include "game/core/AnimationQueue.h"
#include "game/core/Singleton.h"

class AnimationQueueManager : public Singleton<AnimationQueueManager> {
 public:
  std::shared_ptr<AnimationQueue> queue = std::make_shared<AnimationQueue>();

  // A step that starts with `func` and ends when its promise resolves.
  engine::Promise<> Queue(std::function<engine::Promise<>()> func);
  // `action` gets a new pending promise that it (or what it starts) resolves.
  engine::Promise<> Queue(std::function<void(engine::Promise<>)> action);
  // `action` gets a new pending promise that resolves by itself after
  // `autoResolveDelay` seconds of real time.
  engine::Promise<> Queue(std::function<void(engine::Promise<>)> action, float autoResolveDelay);
  // `action` gets a resolved promise: the step is over when it returns.
  engine::Promise<> QueueResolved(std::function<void(engine::Promise<>)> action);
};
