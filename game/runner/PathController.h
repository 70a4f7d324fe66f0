#pragma once
// Turns the end of the level's path into the won event. The level wires the
// end of the path (the follower's end notification, say) to PathFinished.
#include "engine/events/Event.h"
#include "engine/events/HookableEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Spline;
}

namespace RunnerBuilder {

class PathController : public engine::Behaviour {
 public:
  engine::Ref<engine::Spline> splineComputer;
  engine::HookableEvent<> OnPathFinished;
  engine::Callback OnPathFinishedAction;

  void Start() override;
  // Raises GameManager's OnGameWon, then OnPathFinished; the run state is not checked.
  void PathFinished();
};

}  // namespace RunnerBuilder
