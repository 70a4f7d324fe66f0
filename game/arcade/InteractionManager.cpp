/*
 * Lists the usable actor-type names and turns a name back into its bit number. Both methods walk
 * the enum's sorted member names and the settings' display names with one shared index: entry 0 is
 * skipped, and index k stands for bit k - 1.
 */
#include "game/arcade/InteractionManager.h"

#include "game/arcade/InteractionManagerSettings.h"
#include "game/arcade/InteractionManagerUtility.h"

std::vector<std::string> InteractionManager::actorTypes() {
  std::vector<std::string> out;
  const auto& names = InteractionManagerUtility::actorTypeNames();
  InteractionManagerSettings* settings = InteractionManagerSettings::instance();
  for (std::size_t k = 1; k < 32 && k < names.size(); ++k) {
    // A generic member is listed only under a display name from the settings; unnamed ones are
    // skipped, so a position in the result is not a bit number.
    if (names[k].find("InteractionActorType") == std::string::npos) {
      out.push_back(names[k]);
    } else if (settings && k < settings->actorTypes.size() && !settings->actorTypes[k].empty()) {
      out.push_back(settings->actorTypes[k]);
    }
  }
  return out;
}

int InteractionManager::NameToActorType(const std::string& name) {
  // Unset display names are empty strings, so an empty name would otherwise match one.
  if (name.empty()) return -1;
  InteractionManagerSettings* settings = InteractionManagerSettings::instance();
  // Without the settings asset there is nothing to look names up in.
  if (!settings || settings->actorTypes.size() <= 1) return -1;
  const auto& names = InteractionManagerUtility::actorTypeNames();
  for (std::size_t j = 1; j < settings->actorTypes.size(); ++j) {
    if (name == settings->actorTypes[j] || (j < names.size() && name == names[j])) return static_cast<int>(j) - 1;
  }
  return -1;
}
