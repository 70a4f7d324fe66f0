#pragma once
// The road builder: turns a road data file (data/roads/NAME.json) into a
// level template that designers can still edit by hand. Segments are placed
// along the path with the road's spacing, each segment's gates side by side
// under it in the gates container, enemies and other objects in their own
// containers, the road surface drawn by the path's mesh, and the end of the
// path wired to the path controller. The same data always gives the same
// text.
//
//   LoadErrors errors;
//   std::optional<std::string> text = RoadTemplateWriter::Build("data/roads/Level3.json", errors);
#include <optional>
#include <string>

#include "engine/data/LoadError.h"

namespace RunnerBuilder {

class RoadTemplateWriter {
 public:
  // The template's text, or nothing with the errors (each naming the file,
  // the segment and the field).
  static std::optional<std::string> Build(const std::string& roadDataPath, engine::LoadErrors& errors);
  // Builds and writes `outPath` (relative to the assets folder) only when the
  // whole road is sound; an existing file is replaced atomically.
  static bool BuildToFile(const std::string& roadDataPath, const std::string& outPath, engine::LoadErrors& errors);
};

}  // namespace RunnerBuilder
