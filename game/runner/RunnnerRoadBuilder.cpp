/*
 * Empties a built road out of its container and registers the builder's fields and methods by
 * name, so that a level's content can carry the references. BuildRoad is registered as well,
 * although its body is empty.
 */
#include "game/runner/RunnnerRoadBuilder.h"

#include "engine/data/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineMesh.h"
#include "game/core/ObjectExtensions.h"
#include "game/runner/RunnerRoadData.h"

namespace RunnerBuilder {

// Only the children go; the container itself stays, so the reference to it remains usable. Without
// a container nothing happens.
void RunnnerRoadBuilder::EraseRoad() {
  if (container) ObjectExtensions::DestroyChildren(*container);
}

static engine::TypeRegistration<RunnnerRoadBuilder> registration("RunnnerRoadBuilder", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("roadData", &RunnnerRoadBuilder::roadData);
  t.Field("splineComputer", &RunnnerRoadBuilder::splineComputer);
  t.Field("container", &RunnnerRoadBuilder::container);
  t.Field("splineMesh", &RunnnerRoadBuilder::splineMesh);
  t.Field("spacing", &RunnnerRoadBuilder::spacing);
  t.Field("gatesContainer", &RunnnerRoadBuilder::gatesContainer);
  t.Field("enemiesContainer", &RunnnerRoadBuilder::enemiesContainer);
  t.Field("miscContainer", &RunnnerRoadBuilder::miscContainer);
  t.Method("BuildRoad", &RunnnerRoadBuilder::BuildRoad);
  t.Method("EraseRoad", &RunnnerRoadBuilder::EraseRoad);
});

}  // namespace RunnerBuilder
