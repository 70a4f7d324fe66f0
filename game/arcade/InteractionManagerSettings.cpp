/*
 * Loads the settings asset by name into one static reference shared by both accessors, and
 * registers its two name lists as fields. While that reference is empty, each call tries the load
 * again.
 */
#include "game/arcade/InteractionManagerSettings.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/Reflect.h"

InteractionManagerSettings* InteractionManagerSettings::instance() {
  if (!m_instance) GetInstance();
  return m_instance.get();
}

InteractionManagerSettings* InteractionManagerSettings::GetInstance() {
  if (!m_instance)
    m_instance = engine::AssetDatabase::Get().Load<InteractionManagerSettings>("InteractionManagerSettings");
  return m_instance.get();
}

static engine::TypeRegistration<InteractionManagerSettings> registration("InteractionManagerSettings", [](auto& t) {
  t.template Base<engine::DataAsset>();
  t.Field("interactionTypes", &InteractionManagerSettings::interactionTypes);
  t.Field("actorTypes", &InteractionManagerSettings::actorTypes);
});
