#pragma once
// Keeps the running routines of one world and resumes them at the frame's
// routine phase and after each physics step.
#include <functional>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Object;

enum class RoutineWaitKind { None, NextFrame, GameTime, RealTime, FixedStep, Condition, Routine };

struct RoutineState {
  Routine::Handle handle;
  const Object* owner = nullptr;
  RoutineWaitKind wait = RoutineWaitKind::None;
  long long waitFrame = 0;
  double waitUntil = 0;
  std::function<bool()> condition;
  std::shared_ptr<RoutineState> child;  // the routine this one waits for
  std::vector<std::shared_ptr<RoutineState>> nested;  // children started by co_await
  bool running = false;
  bool done = false;
  bool stopped = false;
  bool finished() const { return done || stopped; }
};

class RoutineRunner {
 public:
  ~RoutineRunner();
  // Starts a routine for an owner and runs it up to its first wait.
  std::shared_ptr<RoutineState> Start(Routine routine, const Object* owner);
  void Stop(const std::shared_ptr<RoutineState>& state);
  void StopOwner(const Object* owner);
  void StopAll();

  // The frame's routine phase: resumes every routine whose wait is over.
  void ResumeFrame();
  // After a physics step: resumes routines waiting for it.
  void ResumeFixed();
  std::size_t count() const { return routines_.size(); }

  // The runner whose routine is being started or resumed (used by awaiters).
  static RoutineRunner* Current();

 private:
  void Resume(const std::shared_ptr<RoutineState>& s);
  bool Ready(const RoutineState& s) const;
  void Destroy(RoutineState& s);
  void Compact();

  std::vector<std::shared_ptr<RoutineState>> routines_;
  bool iterating_ = false;
};

}  // namespace engine
