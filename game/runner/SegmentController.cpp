/*
 * Gathers the gates found under a segment when it wakes, so that DisableGates can later switch
 * them off together.
 */
#include "game/runner/SegmentController.h"

#include "engine/data/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplineNode.h"
#include "game/runner/GateController.h"

void SegmentController::Awake() {
  // The list is also a content field; without clearing it, gates named there would be held twice.
  gates.clear();
  for (GateController* gate : GetComponentsInChildren<GateController>()) gates.emplace_back(gate);
}

// Empty references in the list are skipped.
void SegmentController::DisableGates() {
  for (const engine::Ref<GateController>& gate : gates)
    if (gate) gate->DisableGate();
}

static engine::TypeRegistration<SegmentController> registration("SegmentController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("size", &SegmentController::size);
  t.Field("node", &SegmentController::node);
  t.Field("gates", &SegmentController::gates);
  t.Field("objectPositions", &SegmentController::objectPositions);
  t.Field("offset", &SegmentController::offset);
  t.Method("DisableGates", &SegmentController::DisableGates);
});
