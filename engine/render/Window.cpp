#include "engine/render/Window.h"

#include <GL/glew.h>
#include <SDL.h>

#include "engine/input/WindowInputSource.h"
#include "engine/platform/Application.h"

namespace engine {

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display for a window (") + SDL_GetError() + ")";
    return nullptr;
  }
  // Without a display the library falls back to drivers that draw nowhere; a
  // window there would run invisibly for ever. Only a driver asked for by name
  // (SDL_VIDEODRIVER) is taken as meant.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver ? driver : "";
  const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
  if ((name == "offscreen" || name == "dummy") && !(wanted && name == wanted)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    error = "no display for a window (only the \"" + name + "\" video driver, which shows nothing)";
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    error = std::string("the window could not be opened (") + SDL_GetError() + ")";
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  glewExperimental = GL_TRUE;
  GLenum glew = glewInit();
  // GLEW may report a missing GLX display on EGL-only set-ups although the
  // functions it needs did load; only a real failure stops us.
  if (glew != GLEW_OK && glew != 4 /* GLEW_ERROR_NO_GLX_DISPLAY */) {
    error = std::string("OpenGL functions could not be loaded (") +
            reinterpret_cast<const char*>(glewGetErrorString(glew)) + ")";
    return nullptr;
  }
  glGetError();  // GLEW leaves an error behind on core contexts
  SDL_GL_SetSwapInterval(1);
  w->UpdateSize(nullptr);
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::UpdateSize(WindowInputSource* input) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  if (drawableWidth_ < 1 || drawableHeight_ < 1) {
    drawableWidth_ = ww;
    drawableHeight_ = wh;
  }
  if (drawableWidth_ >= 1 && drawableHeight_ >= 1) Application::SetScreenSize(drawableWidth_, drawableHeight_);
  if (input) input->SetWindowSize(ww, wh, drawableWidth_, drawableHeight_);
}

bool Window::PumpEvents(WindowInputSource& input) {
  UpdateSize(&input);
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) open = false;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize(&input);
    input.HandleEvent(e);
  }
  return open;
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

std::vector<unsigned char> Window::ReadPixels() const {
  std::vector<unsigned char> rgba(static_cast<std::size_t>(drawableWidth_) * drawableHeight_ * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, drawableWidth_, drawableHeight_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // OpenGL's rows start at the bottom; pictures start at the top.
  std::size_t row = static_cast<std::size_t>(drawableWidth_) * 4;
  for (int y = 0; y < drawableHeight_ / 2; ++y)
    std::swap_ranges(rgba.begin() + y * row, rgba.begin() + (y + 1) * row, rgba.begin() + (drawableHeight_ - 1 - y) * row);
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return rgba;
}

}  // namespace engine
