#pragma once
// One problem found in a content file: which file, which object (slash path),
// which field, and what is wrong.
#include <string>
#include <vector>

namespace engine {

struct LoadError {
  std::string file;
  std::string objectPath;
  std::string field;
  std::string message;
  // "file: object path: field: message", leaving out the empty parts.
  std::string ToString() const;
};

using LoadErrors = std::vector<LoadError>;

}  // namespace engine
