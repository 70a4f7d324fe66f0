#pragma once
// Which thread runs the frame loop, for code that must refuse other threads
// (scene changes, rendering). Until Mark() is called, the thread that
// started the program counts as the main thread.
namespace engine {

class MainThread {
 public:
  // Called by the frame loop as it starts, on its own thread.
  static void Mark();
  static bool IsCurrent();
};

}  // namespace engine
