#pragma once
// Presentation steps run strictly one after another, in arrival order: a
// step starts when the one before it has resolved, and its caller gets a
// promise of its own step's end. A step that never resolves holds up every
// later one.
#include <deque>
#include <functional>
#include <memory>

#include "engine/promise/Promise.h"
#include "game/core/AnimationQueueItem.h"

class AnimationQueue : public std::enable_shared_from_this<AnimationQueue> {
 public:
  std::deque<AnimationQueueItem> queue;

  engine::Promise<> Queue(std::function<engine::Promise<>()> func);
  // Starts the head step.
  engine::Promise<> Dequeue();
};
