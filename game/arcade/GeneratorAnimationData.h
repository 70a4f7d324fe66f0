#pragma once
// What a generator animation moves, and between which two places.
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

struct GeneratorAnimationData {
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Transform> from;
  engine::Ref<engine::Transform> to;
};
