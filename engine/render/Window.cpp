/*
 * Opens an SDL window with its OpenGL context and switches it between windowed and full screen.
 * Open sets up video, window and context in that order, and a failure after video has started goes
 * through Close, which undoes whatever part exists. Size and full-screen state live in Screen,
 * which SetFullScreen and RefreshSize keep up to date.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// SDL uses these when it creates the window and context, so they must be set before
// SDL_CreateWindow.
void SetContextAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

}  // namespace

Window::~Window() { Close(); }

bool Window::Open(const Options& o) {
  if (window_) return true;
  // Video that is already running is used as it is and left running by Close. The driver hint
  // counts only before the subsystem starts.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (o.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Error(std::string("video could not start: ") + SDL_GetError());
      return false;
    }
    ownsVideo_ = true;
  }
  SetContextAttributes();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!window_) {
    Log::Error(std::string("window could not open: ") + SDL_GetError());
    Close();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    Log::Error(std::string("OpenGL 3.3 core context unavailable: ") + SDL_GetError());
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // Adaptive vsync first, plain vsync next; drivers without either just run free.
  if (o.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!o.vsync) SDL_GL_SetSwapInterval(0);
  // Read back, as the driver may have refused the interval asked for.
  vsync_ = SDL_GL_GetSwapInterval() != 0;
  SDL_SetWindowMinimumSize(window_, 320, 180);
  RefreshSize();
  Log::Info("video driver: " + VideoDriver());
  return true;
}

void Window::Close() {
  // The context goes before the window it was made for, and clearing each field makes a second
  // call do nothing.
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  ownsVideo_ = false;
}

void Window::Swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

void Window::ToggleFullScreen() { SetFullScreen(!Screen::fullScreen()); }

void Window::SetFullScreen(bool on) {
  // Returning when nothing changes also protects windowed_: a second switch to full screen would
  // overwrite it with the full-screen rectangle.
  if (!window_ || on == Screen::fullScreen()) return;
  if (on) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  }
  // On X11 desktop full screen is a request to the window manager; without one (a bare X server,
  // Xvfb) nothing resizes the window and SDL draws a display-sized frame into its old corner. A
  // borderless window over the whole display works with and without a manager.
  if (VideoDriver() == "x11" || VideoDriver() == "offscreen") {
    SDL_SetWindowBordered(window_, on ? SDL_FALSE : SDL_TRUE);
    SDL_Rect r = windowed_;
    // The index is negative on error; the first display is used then.
    if (on) SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &r);
    SDL_SetWindowSize(window_, r.w, r.h);
    SDL_SetWindowPosition(window_, r.x, r.y);
    if (on) SDL_RaiseWindow(window_);
  } else {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }
  Screen::SetFullScreenFlag(on);
  // Brings the wish in line with the switch just made, so an older request does not disagree with
  // the window.
  Screen::RequestFullScreen(on);
  RefreshSize();
}

void Window::RefreshSize() {
  if (!window_) return;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  Screen::SetSize(w, h);
}

// Scales by drawable over window size: with a 1280x720 window and a 2560x1440 drawable, (100, 50)
// becomes (200, 100).
glm::vec2 Window::PointsToPixels(glm::vec2 p) const {
  if (!window_) return p;
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  if (ww <= 0 || wh <= 0) return p;
  return {p.x * dw / float(ww), p.y * dh / float(wh)};
}

unsigned Window::id() const { return window_ ? SDL_GetWindowID(window_) : 0; }

std::string Window::VideoDriver() {
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "none";
}

}  // namespace engine
