#pragma once
// A designer-wired event that carries a controller and its state.
#include "engine/events/HookableEvent.h"
#include "game/arcade/InteractionState.h"

class InteractionController;

class InteractionEvent : public engine::HookableEvent<InteractionController*, InteractionState> {};
