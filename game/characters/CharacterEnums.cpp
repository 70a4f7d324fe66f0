// Member names of the sensor enumerations, so content files can use them.
#include "engine/reflect/EnumInfo.h"
#include "game/characters/CharacterTriggerType.h"
#include "game/characters/TriggerEventType.h"

static engine::EnumRegistration<CharacterTriggerType> triggerTypeEnum(
    "CharacterTriggerType", {{"Body", CharacterTriggerType::Body},
                             {"Detect", CharacterTriggerType::Detect},
                             {"Range", CharacterTriggerType::Range}});

static engine::EnumRegistration<TriggerEventType> eventTypeEnum(
    "TriggerEventType", {{"Enter", TriggerEventType::Enter}, {"Exit", TriggerEventType::Exit}});
