#pragma once
// Runs work handed over from other threads on the main thread, one pass per
// frame, and starts background work. The save manager's worker queues the
// end of each save here.
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace EntitySaveSystem {

class TaskController : public engine::Behaviour {
 public:
  struct TaskToRun {
    std::function<void()> Action;
    // Passes still to wait before the action runs.
    int FramesSkip = 0;
  };

  // The queue lives apart from the component so that a worker holding it
  // can still queue (harmlessly) after the component is gone.
  struct Tasks {
    std::recursive_mutex lockObject;
    std::vector<TaskToRun> lstAct;
    void Push(std::function<void()> action, int FramesSkip);
    void RunPass();
  };

  TaskController();

  // Any thread. A task queued with FramesSkip n runs in the (n+1)-th pass
  // after it was queued; one queued by an action with 0 runs in the same pass.
  void RunOnMainThread(std::function<void()> action, int FramesSkip);
  // Starts a new thread running `action` and returns at once; the caller
  // decides whether to join or detach it.
  static std::thread RunOnBackground(std::function<void()> action);

  const std::shared_ptr<Tasks>& tasks() const { return tasks_; }
  std::size_t pendingCount() const;

  // One pass: runs due tasks in queue order under the lock.
  void Update() override;

 private:
  std::shared_ptr<Tasks> tasks_;
};

}  // namespace EntitySaveSystem
