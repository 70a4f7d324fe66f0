/*
 * Initializes the publisher services from Start, so it happens once for each instance of this
 * component that starts.
 */
#include "game/core/SDKVorlaInit.h"

#include "engine/data/Reflect.h"
#include "engine/platform/PublisherServices.h"

void SDKVorlaInit::Start() { engine::PublisherServices::Initialize(); }

static engine::TypeRegistration<SDKVorlaInit> registration("SDKVorlaInit",
                                                           [](auto& t) { t.template Base<engine::Behaviour>(); });
