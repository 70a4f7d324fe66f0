// Animator controller files: any bytes are read as a controller (its clip
// files are the shipped ones).
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ControllerReader.h"
#include "fuzz/support/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Setup();
  const std::string path = fuzz::Write("controller.json", data, size);
  engine::LoadErrors errors;
  nlohmann::json doc;
  if (engine::ControllerReader::ReadFile(path, doc, "animator controller", errors))
    engine::AnimatorController::Parse(doc, "controllers/Fuzz.json", errors);
  return 0;
}
