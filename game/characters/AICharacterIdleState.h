#pragma once
// The state every AI character starts in; it does nothing of its own.
#include "game/characters/AICharacterBaseState.h"

class AICharacterIdleState : public AICharacterBaseState {};
