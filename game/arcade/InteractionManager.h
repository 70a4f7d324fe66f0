#pragma once
// Actor-type names for pickers and look-ups by display or member name.
#include <string>
#include <vector>

class InteractionManager {
 public:
  static std::vector<std::string> actorTypes();
  // The bit number (0 for Player, 1 for Enemy, ...) of the actor type with
  // this display or member name, or -1.
  static int NameToActorType(const std::string& name);
};
