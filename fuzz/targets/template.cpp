// Template files: any bytes are read as a template and its tree checked.
#include "engine/data/RequiredFields.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/SceneObject.h"
#include "fuzz/support/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Setup();
  const std::string path = fuzz::Write("template.json", data, size);
  engine::LoadErrors errors;
  if (auto root = engine::SceneLoader::LoadTemplate(path, errors))
    engine::RequiredFields::Check(*root, "template.json", errors);
  return 0;
}
