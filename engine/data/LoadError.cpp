/*
 * Builds the one-line text of a content error, which ContentCheck also uses to spot repeats.
 */
#include "engine/data/LoadError.h"

namespace engine {

std::string LoadError::ToString() const {
  std::string out = file.empty() ? std::string("<content>") : file;
  if (!objectPath.empty()) out += ": " + objectPath;
  if (!field.empty()) out += ": " + field;
  out += ": " + message;
  return out;
}

}  // namespace engine
