#pragma once
// Display names that designers give the generic interaction and actor types.
#include <string>
#include <vector>

#include "engine/data/DataAsset.h"
#include "engine/scene/Ref.h"

class InteractionManagerSettings : public engine::DataAsset {
 public:
  std::vector<std::string> interactionTypes = std::vector<std::string>(32);
  std::vector<std::string> actorTypes = std::vector<std::string>(32);

  // The cached asset, loaded by name on first use (none when there is no such asset).
  static InteractionManagerSettings* instance();
  static InteractionManagerSettings* GetInstance();

 private:
  static inline engine::Ref<InteractionManagerSettings> m_instance;
};
