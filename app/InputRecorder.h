#pragma once
// Keeps what the player did in each frame of a run (the latched input and
// the bot's own button presses) and writes it as an InputRecording.
//
//   InputRecorder rec(file, seed, level);   // after the bot is attached
//   loop { ...; world.Step(dt); rec.AfterFrame(frame); }
//   rec.Finish(framesRan, error);
#include <string>

#include "app/InputRecording.h"

class InputRecorder {
 public:
  InputRecorder(std::string file, std::uint32_t seed, int level);
  ~InputRecorder();
  // The frame about to be stepped; presses the bot makes now belong to it.
  void BeforeFrame(long long frame) { frame_ = frame; }
  void AfterFrame(long long frame);
  bool Finish(long long frames, std::string& error);
  const std::string& file() const { return file_; }

 private:
  std::string file_;
  InputRecording recording_;
  long long frame_ = 0;
};
