#pragma once
// A character that belongs to a formation: from the first frame on it is in
// its formation state, walking to the place its formation gives it.
#include "game/characters/AICharacterController.h"

class FormationMemberController : public AICharacterController {
 public:
  void Start() override;
};
