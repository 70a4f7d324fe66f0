#include "game/save/TaskController.h"

#include "engine/data/Reflect.h"

namespace EntitySaveSystem {

void TaskController::Tasks::Push(std::function<void()> action, int FramesSkip) {
  std::lock_guard lock(lockObject);
  lstAct.push_back(TaskToRun{std::move(action), FramesSkip});
}

void TaskController::Tasks::RunPass() {
  // Held for the whole pass: a worker that queues meanwhile waits for the
  // pass to end; the lock is re-entrant, so an action may queue more work.
  std::lock_guard lock(lockObject);
  std::size_t i = 0;
  while (i < lstAct.size()) {
    TaskToRun& task = lstAct[i];
    if (task.FramesSkip > 0) {
      --task.FramesSkip;
      ++i;
      continue;
    }
    // The action may queue tasks and so move the list; run a copy.
    std::function<void()> action = task.Action;
    try {
      if (action) action();
    } catch (...) {
      // A failing task stays where it is and runs again in the next pass.
      ++i;
      continue;
    }
    lstAct.erase(lstAct.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

TaskController::TaskController() : tasks_(std::make_shared<Tasks>()) {}

void TaskController::RunOnMainThread(std::function<void()> action, int FramesSkip) {
  tasks_->Push(std::move(action), FramesSkip);
}

std::thread TaskController::RunOnBackground(std::function<void()> action) { return std::thread(std::move(action)); }

std::size_t TaskController::pendingCount() const {
  std::lock_guard lock(tasks_->lockObject);
  return tasks_->lstAct.size();
}

void TaskController::Update() { tasks_->RunPass(); }

static engine::TypeRegistration<TaskController> registration("TaskController", [](auto& t) {
  t.template Base<engine::Behaviour>();
});

}  // namespace EntitySaveSystem
