/*
 * Registers the box by name; its sizing behaviour comes from the ContentSizeBox base.
 */
#include "game/core/HorizontalBox.h"

#include "engine/data/Reflect.h"

static engine::TypeRegistration<HorizontalBox> registration("HorizontalBox",
                                                            [](auto& t) { t.template Base<engine::UIBehaviour>(); });
