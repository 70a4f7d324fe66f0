/*
 * Stacks pieces by their scaled heights and shifts each one sideways along a curve toward the pole
 * tip. Each layout first moves the tip to the pile's total height, then reads it back in container
 * space, so a tilt of the tip's parent becomes the sideways offset.
 */
#include "game/arcade/ResourceAntennaStackController.h"

#include "engine/data/Reflect.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"

engine::Transform* ResourceAntennaStackController::GetNextPositionTransform() {
  return poleEnd ? poleEnd.get() : ResourceStackController::GetNextPositionTransform();
}

void ResourceAntennaStackController::UpdateStack() {
  // Count() drops destroyed pieces first, so the indexing below meets only live ones.
  const int count = Count();
  auto height = [this](int i) {
    const ResourceController& piece = *items[static_cast<std::size_t>(i)];
    return piece.size.y * piece.transform().localScale().y;
  };
  float total = 0;
  for (int i = 0; i < count; ++i) total += height(i);
  if (poleEnd) poleEnd->SetLocalPosition(engine::Vector3(0, 0, total));
  // A pile without height has no bend to follow: every piece sits at the
  // origin rather than at 0 / 0.
  if (!(total > 0)) {
    for (int i = 0; i < count; ++i) {
      engine::Transform& t = items[static_cast<std::size_t>(i)]->transform();
      t.SetLocalRotation(engine::Quaternion::identity());
      t.SetLocalPosition(engine::Vector3::zero());
    }
    return;
  }
  // Read after the tip has moved, or the bend would follow the previous pile height.
  engine::Vector3 end = poleEnd ? Container().InverseTransformPoint(poleEnd->position()) : engine::Vector3::zero();
  float h = 0;
  engine::Vector3 p = engine::Vector3::zero();
  for (int i = 0; i < count; ++i) {
    // The offset worked out at a piece's top places the next piece. With two pieces of height 1
    // and end.x = 4, the first sits at x 0, y 0 and the second at x 4 * 0.5 * 0.5 = 1, y 1.
    float next = h + height(i);
    float t = next / total;
    engine::Transform& tr = items[static_cast<std::size_t>(i)]->transform();
    tr.SetLocalRotation(engine::Quaternion::identity());
    tr.SetLocalPosition(engine::Vector3(p.x, h, p.z));
    p = engine::Vector3(end.x * t * t, next, end.z * t * t);
    h = next;
  }
}

static engine::TypeRegistration<ResourceAntennaStackController> registration(
    "ResourceAntennaStackController", [](auto& t) {
      t.template Base<ResourceStackController>();
      t.Field("poleEnd", &ResourceAntennaStackController::poleEnd);
    });
