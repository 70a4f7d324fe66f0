/*
 * Ties each collect behaviour to a text name in the engine's enum registry, using the enumerators'
 * own spellings.
 */
#include "game/arcade/CollectBehaviourType.h"

#include "engine/reflect/EnumInfo.h"

static engine::EnumRegistration<CollectBehaviourType> registration(
    "CollectBehaviourType", {{"Collect", CollectBehaviourType::Collect},
                             {"Generate", CollectBehaviourType::Generate},
                             {"Stack", CollectBehaviourType::Stack}});
