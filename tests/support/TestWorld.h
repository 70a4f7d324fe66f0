#pragma once
// The smallest running game for a test: a fresh world, a scripted input
// source, an in-memory preference store, a temporary data folder and an empty
// asset cache. Frames are stepped with a fixed frame time.
#include <string>

#include "engine/input/ScriptedInputSource.h"
#include "engine/math/Vector2.h"
#include "engine/scene/World.h"

namespace testing_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  // Writes a file under the folder (parent folders made) and returns its full path.
  std::string Write(const std::string& relative, const std::string& text) const;

 private:
  std::string path_;
};

class TestWorld {
 public:
  TestWorld();
  ~TestWorld();

  TempDir dataDir;

 private:
  // Between the folder and the world, so it ends after the world and before
  // the folder: the last saves the world's teardown starts are written
  // before the folder is removed.
  struct SaveDrain {
    ~SaveDrain();
  } drain_;

 public:
  engine::World world;
  engine::ScriptedInputSource* input;

  static constexpr float kFrame = 1.0f / 60.0f;
  void Step(int frames = 1, float frameTime = kFrame);
  // Steps whole frames until at least `seconds` of real time have passed.
  void StepSeconds(float seconds, float frameTime = kFrame);
  // One frame with the pointer pressed at `p`, or released there.
  void PointerFrame(engine::Vector2 p, bool held);
  // Steps frames until the preference `key` holds a text other than
  // `previous` (a save's text is made on a worker thread and stored by a
  // later frame); empty if none comes within 2000 frames.
  std::string StepUntilStored(const std::string& key, const std::string& previous);
};

}  // namespace testing_support
