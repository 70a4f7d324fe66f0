#pragma once
// The animation controller the characters use (AICharacterController's
// animation): it finds its animator and makes no override controller.
#include "game/characters/CharacterAnimationControllerBase.h"

class AICharacterAnimationController : public CharacterAnimationControllerBase {};
