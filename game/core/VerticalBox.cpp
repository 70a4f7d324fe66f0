/*
 * Registers VerticalBox for reflection, with UIBehaviour as its declared base and no fields.
 */
#include "game/core/VerticalBox.h"

#include "engine/data/Reflect.h"

static engine::TypeRegistration<VerticalBox> registration("VerticalBox",
                                                          [](auto& t) { t.template Base<engine::UIBehaviour>(); });
