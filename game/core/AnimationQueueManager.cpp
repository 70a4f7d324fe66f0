/*
 * Wraps several kinds of action into the promise-returning function that the shared queue runs;
 * the overloads differ in who resolves the step's promise.
 */
#include "game/core/AnimationQueueManager.h"

#include "engine/data/Reflect.h"
#include "engine/tween/Tweens.h"

engine::Promise<> AnimationQueueManager::Queue(std::function<engine::Promise<>()> func) {
  return queue->Queue(std::move(func));
}

engine::Promise<> AnimationQueueManager::Queue(std::function<void(engine::Promise<>)> action) {
  return queue->Queue([action = std::move(action)] {
    // The promise is made when the step's turn comes, not when it is queued.
    engine::Promise<> p;
    if (action) action(p);
    return p;
  });
}

engine::Promise<> AnimationQueueManager::Queue(std::function<void(engine::Promise<>)> action, float autoResolveDelay) {
  return queue->Queue([action = std::move(action), autoResolveDelay] {
    engine::Promise<> p;
    if (action) action(p);
    // The delay counts from the start of this step, so time spent waiting in the queue is not
    // taken from it.
    engine::Tweens::DelayedCall(autoResolveDelay, [p]() mutable { p.Resolve(); }, true);
    return p;
  });
}

engine::Promise<> AnimationQueueManager::QueueResolved(std::function<void(engine::Promise<>)> action) {
  return queue->Queue([action = std::move(action)] {
    auto p = engine::Promise<>::Resolved();
    if (action) action(p);
    return p;
  });
}

static engine::TypeRegistration<AnimationQueueManager> registration("AnimationQueueManager", [](auto& t) {
  t.template Base<engine::Behaviour>();
});
