#pragma once
// Turns a horizontal (or vertical) drag into a bounded lateral position for
// the runner. The accumulated value is kept unbounded, so after dragging past
// an edge the finger must come back by the excess before the runner leaves it.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/core/SingletonBehaviour.h"

class InputController : public SingletonBehaviour<InputController> {
 public:
  enum class Direction { Vertical = 0, Horizontal = 1 };

  bool allowInput = false;
  Direction swipeInputDirection = Direction::Vertical;
  // Lateral units per 150 pixels of drag.
  float inputSensibility = 1;
  // Minimum and maximum of the returned position.
  engine::Vector2 bounds{-2, 2};
  engine::Vector3 beginTouchMousePos;
  engine::Vector3 currentMousePos;
  float swipeValue = 0;
  float variation = 0;

  // Samples the pointer once; called by the runner every running frame.
  float SwipeInput();
  float VariationChangeByTouch();
  void SetAllowInput(bool value) { allowInput = value; }
};
