/*
 * Chains steps so that the end of one starts the next; the running step stays at the front until
 * it resolves.
 */
#include "game/core/AnimationQueue.h"

engine::Promise<> AnimationQueue::Queue(std::function<engine::Promise<>()> func) {
  AnimationQueueItem item{std::move(func), engine::Promise<>()};
  queue.push_back(item);
  if (queue.size() < 2) return Dequeue();
  // Continuations hold the queue weakly: steps may outlive their manager.
  std::weak_ptr<AnimationQueue> weak = weak_from_this();
  // The new step waits on the one directly ahead of it.
  queue[queue.size() - 2].promise.Then([weak] {
    if (auto q = weak.lock()) q->Dequeue();
  });
  return item.promise;
}

engine::Promise<> AnimationQueue::Dequeue() {
  if (queue.empty()) return engine::Promise<>::Resolved();
  AnimationQueueItem head = queue.front();
  engine::Promise<> step = head.func ? head.func() : engine::Promise<>::Resolved();
  std::weak_ptr<AnimationQueue> weak = weak_from_this();
  // The finished step is popped before its promise resolves, because that promise triggers the
  // next Dequeue, which must find the following step at the front.
  step.Then([weak, done = head.promise] {
    if (auto q = weak.lock())
      if (!q->queue.empty()) q->queue.pop_front();
    engine::Promise<> p = done;
    p.Resolve();
  });
  return head.promise;
}
