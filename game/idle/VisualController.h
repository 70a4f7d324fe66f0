#pragma once
// Shows a set of scene objects only while a level lies within a range.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace IdleFramework {

class VisualController : public engine::Behaviour {
 public:
  // Lowest level at which the objects show; never below 0.
  int minLevel = 0;
  // Highest level at which they show; -1: no upper bound, else never below minLevel.
  int maxLevel = -1;
  std::vector<engine::Ref<engine::SceneObject>> sceneObjects;

  virtual int CurrentLevel() const { return 0; }

  void OnEnable() override {}
  void OnDisable() override {}
  void Awake() override;
  void Start() override;
  virtual void UpdateState();
  // Keeps the range sane after a designer's edit; content is the designers'
  // edit here, so it runs on creation too.
  virtual void OnValidate();
};

}  // namespace IdleFramework
