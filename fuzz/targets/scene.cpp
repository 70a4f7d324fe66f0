// Scene files: any bytes are read as a scene file and its trees checked as
// `game check` checks them. Content errors are expected; a crash, a hang or
// a sanitizer report is a fault.
#include "engine/data/RequiredFields.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/SceneObject.h"
#include "fuzz/support/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Setup();
  const std::string path = fuzz::Write("scene.json", data, size);
  engine::SceneFile file;
  engine::LoadErrors errors;
  if (engine::SceneLoader::LoadScene(path, file, errors))
    for (auto& root : file.roots) engine::RequiredFields::Check(*root, "scene.json", errors);
  return 0;
}
