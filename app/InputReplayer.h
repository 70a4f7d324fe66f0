#pragma once
// Plays an InputRecording back: before each frame the scripted input source
// gets that frame's recorded input and the buttons pressed in that frame are
// pressed again.
#include <string>

#include "app/InputRecording.h"

namespace engine {
class ScriptedInputSource;
class World;
}  // namespace engine

class InputReplayer {
 public:
  // Makes a scripted source the input of the run.
  explicit InputReplayer(const InputRecording& recording);
  void BeforeFrame(engine::World& world, long long frame);

 private:
  const InputRecording& recording_;
  engine::ScriptedInputSource* input_ = nullptr;
  std::size_t inputCursor_ = 0, pressCursor_ = 0;
};
