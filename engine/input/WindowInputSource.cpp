/*
 * Folds SDL events into one running input state that Poll hands out. HandleEvent sends mouse and
 * finger positions through SetPointer, which scales them to the drawable, then calls Press or
 * Release where a button or finger changed; keys and scroll go straight into state_. Poll copies
 * state_ out and only afterwards clears what belonged to that poll. SetWindowSize has to run
 * before positions mean anything, since the sizes start at 1.
 */
#include "engine/input/WindowInputSource.h"

#include <SDL.h>

namespace engine {

namespace {

// Letters, 1 to 9 and F1 to F12 are mapped by offset, so those KeyCode runs must stay contiguous
// and in SDL's order. SDL places 0 after 9, which is why it has its own case.
KeyCode FromScancode(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (s - SDL_SCANCODE_A));
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (s - SDL_SCANCODE_1));
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (s - SDL_SCANCODE_F1));
  switch (s) {
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN: return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    default: return KeyCode::None;
  }
}

}  // namespace

void WindowInputSource::SetWindowSize(int width, int height, int drawableWidth, int drawableHeight) {
  // Sizes of zero or less become 1, so SetPointer never divides by zero; a missing drawable size
  // falls back to the window's, a scale of 1.
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  drawableWidth_ = drawableWidth > 0 ? drawableWidth : width_;
  drawableHeight_ = drawableHeight > 0 ? drawableHeight : height_;
}

void WindowInputSource::SetPointer(float x, float y) {
  float sx = static_cast<float>(drawableWidth_) / static_cast<float>(width_);
  float sy = static_cast<float>(drawableHeight_) / static_cast<float>(height_);
  // With an 800x600 window and a 1600x1200 drawable, (100, 50) becomes (200, 1200 - 100) = (200,
  // 1100).
  state_.pointer = Vector2(x * sx, static_cast<float>(drawableHeight_) - y * sy);
}

void WindowInputSource::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // the finger events below carry it
      SetPointer(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      SetPointer(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      Press();
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      SetPointer(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      Release();
      break;
    case SDL_FINGERDOWN:
      // SDL gives finger positions as 0..1 fractions of the window, so they are turned into window
      // units for SetPointer to scale.
      SetPointer(e.tfinger.x * static_cast<float>(width_), e.tfinger.y * static_cast<float>(height_));
      Press();
      break;
    case SDL_FINGERMOTION:
      SetPointer(e.tfinger.x * static_cast<float>(width_), e.tfinger.y * static_cast<float>(height_));
      break;
    case SDL_FINGERUP:
      SetPointer(e.tfinger.x * static_cast<float>(width_), e.tfinger.y * static_cast<float>(height_));
      Release();
      break;
    // Adds up, since several wheel events can arrive before one Poll.
    case SDL_MOUSEWHEEL: state_.scroll += static_cast<float>(e.wheel.y); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      KeyCode k = FromScancode(e.key.keysym.scancode);
      if (k != KeyCode::None) state_.keys.set(static_cast<int>(k), e.type == SDL_KEYDOWN);
      break;
    }
    case SDL_WINDOWEVENT:
      // Keys held while the window loses focus would otherwise stay down.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        state_.keys.reset();
        if (state_.pointerHeld) Release();
      }
      break;
    default: break;
  }
}

void WindowInputSource::Press() {
  state_.pointerHeld = true;
  pressSeen_ = false;
  releaseAtNextPoll_ = false;
}

void WindowInputSource::Release() {
  // A press that no Poll has reported yet must not vanish, so its release waits: after down and
  // up, the first Poll reports held and the next one not held.
  if (pressSeen_) state_.pointerHeld = false;
  else releaseAtNextPoll_ = true;
}

void WindowInputSource::Poll(RawInput& state) {
  // The copy comes first, so this poll still reports the scroll and the held pointer that are
  // cleared below.
  state = state_;
  pressSeen_ = true;
  state_.scroll = 0;
  if (releaseAtNextPoll_) {
    state_.pointerHeld = false;
    releaseAtNextPoll_ = false;
  }
}

}  // namespace engine
