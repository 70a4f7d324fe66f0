#pragma once
// Input from the game window: the mouse (or the first finger) is the
// primary pointer, keys come from the keyboard. The window hands over every
// event as it arrives; Poll reports the state at the frame's latch.
#include "engine/input/InputSource.h"

union SDL_Event;

namespace engine {

class WindowInputSource : public InputSource {
 public:
  // The window's size in pixels (pointer y is flipped to grow upward), and the
  // drawable's, when it differs (high-density screens).
  void SetWindowSize(int width, int height, int drawableWidth, int drawableHeight);
  void HandleEvent(const SDL_Event& event);
  void Poll(RawInput& state) override;

 private:
  void SetPointer(float windowX, float windowY);
  void Press();
  void Release();
  RawInput state_;
  // A press and release between two latches still shows as one frame held.
  bool releaseAtNextPoll_ = false;
  bool pressSeen_ = true;
  int width_ = 1, height_ = 1, drawableWidth_ = 1, drawableHeight_ = 1;
};

}  // namespace engine
