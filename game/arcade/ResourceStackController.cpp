/*
 * Keeps the pile's pieces parented to the container while they are stacked and lays them out again
 * on each physics step. Push and Remove in the base call the hooks here before UpdateStack, so a
 * layout can work in container space.
 */
#include "game/arcade/ResourceStackController.h"

#include "engine/data/Reflect.h"
#include "engine/scene/Transform.h"

void ResourceStackController::FixedUpdate() { UpdateStack(); }

engine::Transform* ResourceStackController::GetNextPositionTransform() { return &Container(); }

engine::Transform& ResourceStackController::Container() const {
  return stackContainer ? *stackContainer : transform();
}

void ResourceStackController::OnAddItem(ResourceController* item) {
  StackController::OnAddItem(item);
  // Must come before the layout, which sets local positions.
  item->transform().SetParent(&Container());
}

void ResourceStackController::OnRemoveItem(ResourceController* item) {
  StackController::OnRemoveItem(item);
  // A removed piece has no parent afterwards, so it stops following the carrier.
  item->transform().SetParent(nullptr);
}

static engine::TypeRegistration<StackController<ResourceController>> baseRegistration(
    "StackController<ResourceController>", [](auto& t) { t.template Base<engine::Behaviour>(); });

static engine::TypeRegistration<ResourceStackController> registration("ResourceStackController", [](auto& t) {
  t.template Base<StackController<ResourceController>>();
  t.Field("size", &ResourceStackController::size);
  t.Field("stackContainer", &ResourceStackController::stackContainer);
  t.Method("SetSize", &ResourceStackController::SetSize);
});
