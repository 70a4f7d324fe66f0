// Data asset files: any bytes are read as a data asset.
#include "engine/data/DataAsset.h"
#include "engine/data/SceneLoader.h"
#include "fuzz/support/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Setup();
  const std::string path = fuzz::Write("asset.json", data, size);
  engine::LoadErrors errors;
  engine::SceneLoader::LoadDataAsset(path, errors, {});
  return 0;
}
