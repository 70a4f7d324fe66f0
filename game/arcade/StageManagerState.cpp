// Member names of the stage manager's states, for content and debug output.
#include "game/arcade/StageManagerState.h"

#include "engine/reflect/EnumInfo.h"

static engine::EnumRegistration<StageManagerState> registration(
    "StageManagerState", {{"None", StageManagerState::None},
                          {"Loading", StageManagerState::Loading},
                          {"Loaded", StageManagerState::Loaded},
                          {"Started", StageManagerState::Started},
                          {"Unloading", StageManagerState::Unloading},
                          {"Unloaded", StageManagerState::Unloaded}});
