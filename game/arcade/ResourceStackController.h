#pragma once
// A carrier's pile of resource pieces: pushed pieces become children of the
// container and are laid out on every physics step (this base leaves them
// where they are put; the layered and antenna stacks place them).
#include "engine/scene/Ref.h"
#include "game/arcade/ResourceController.h"
#include "game/arcade/StackController.h"

namespace engine {
class Transform;
}

class ResourceStackController : public StackController<ResourceController> {
 public:
  int size = -1;
  engine::Ref<engine::Transform> stackContainer;

  int Size() const override { return size; }
  virtual void SetSize(int value) { size = value; }
  // Where the next piece goes.
  virtual engine::Transform* GetNextPositionTransform();

  void FixedUpdate() override;
  // Lays the pile out now (also done on every physics step).
  void Relayout() { UpdateStack(); }

 protected:
  void OnAddItem(ResourceController* item) override;
  void OnRemoveItem(ResourceController* item) override;
  // The container, or the stack's own transform when none is set.
  engine::Transform& Container() const;
};
