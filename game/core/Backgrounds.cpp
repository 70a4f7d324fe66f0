/*
 * Ties each Backgrounds value to its name in the reflection registry during static initialisation.
 * A value added to the enum needs its own row here to have a name.
 */
#include "game/core/Backgrounds.h"

#include "engine/data/Reflect.h"

static engine::EnumRegistration<Backgrounds> registration(
    "Backgrounds", {{"None", Backgrounds::None},
                    {"Building1", Backgrounds::Building1},
                    {"Building2", Backgrounds::Building2},
                    {"Mountains1", Backgrounds::Mountains1},
                    {"Mountains2", Backgrounds::Mountains2},
                    {"Water1CopyFromScene", Backgrounds::Water1CopyFromScene},
                    {"Water2CopyFromScene", Backgrounds::Water2CopyFromScene}});
