#pragma once
// A run's input as a small JSON file: the seed and level it started from,
// the number of frames, the pointer and keys only on the frames where they
// changed, and the interface buttons a bot pressed directly.
//
// Pointer positions are pixels of the screen size kept with them.
//
//   {"seed": 7, "level": 1, "frames": 900, "width": 540, "height": 960,
//    "input": [{"frame": 21, "x": 270, "y": 384, "held": true, "keys": [4]}],
//    "presses": [{"frame": 21, "button": "start"}]}
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/InputSource.h"

struct InputRecording {
  struct Change {
    long long frame = 0;
    engine::RawInput input;
  };
  struct Press {
    long long frame = 0;
    std::string button;  // "start", "next" or "retry"
  };

  std::uint32_t seed = 0;
  int level = 1;  // counting from 1
  long long frames = 0;
  int width = 540, height = 960;  // the screen, in pixels
  std::vector<Change> input;
  std::vector<Press> presses;

  // Adds frame `frame`'s input, kept only when it differs from the last kept one.
  void AddFrame(long long frame, const engine::RawInput& raw);
  // The input of frame `frame` (nothing held before the first change).
  const engine::RawInput& InputAt(long long frame, std::size_t& cursor) const;

  bool Write(const std::string& file, std::string& error) const;
  // On failure says what is wrong and where in the file.
  static bool Read(const std::string& file, InputRecording& out, std::string& error);
};
