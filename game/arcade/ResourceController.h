#pragma once
// A visible unit of a currency: a coin, a gem, a crate. Animations move and
// spin its `content` child, so the piece itself can sit in a stack slot while
// its look is still flying in.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/arcade/ResourceType.h"
#include "game/idle/CurrencyAmount.h"

namespace engine {
class Transform;
}

class ResourceController : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> content;
  IdleFramework::CurrencyAmount amount;
  engine::Ref<ResourceType> resourceType;
  // The piece's extent; stack layouts read its height.
  engine::Vector3 size = engine::Vector3::one();

  const IdleFramework::CurrencyAmount& Amount() const { return amount; }
  void SetAmount(const IdleFramework::CurrencyAmount& value) { amount = value; }
  // Two missing types count as the same type.
  bool IsResourceType(const ResourceType* type) const { return resourceType.get() == type; }
  // What animations move: `content`, or the piece itself when it has none.
  engine::Transform& Content() const;

  // A collect controller claims a piece before it collects, generates or
  // stacks it, so that a second one never credits the same piece again.
  // Claims end only when the piece is free to be taken once more (landed
  // on a stack).
  bool Claim();
  void Release() { claimed = false; }
  bool Claimed() const { return claimed; }

 private:
  bool claimed = false;
};
