#pragma once
// The game window: an SDL window with an OpenGL 3.3 core context (through
// GLEW). Only the windowed program makes one; headless runs never do.
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

class WindowInputSource;

class Window {
 public:
  // A portrait, resizable window; none (and `error` says why) when there is
  // no display or no suitable OpenGL.
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Hands pending events to the input source and tracks the size (the
  // application's screen size follows it). False once the player closed the window.
  bool PumpEvents(WindowInputSource& input);
  void SwapBuffers();
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  SDL_Window* handle() const { return window_; }
  // The picture just drawn (before the swap), top row first, RGBA.
  std::vector<unsigned char> ReadPixels() const;

 private:
  Window() = default;
  void UpdateSize(WindowInputSource* input);
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int drawableWidth_ = 0, drawableHeight_ = 0;
};

}  // namespace engine
