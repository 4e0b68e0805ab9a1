#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

void SetContextAttributes(int samples) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

std::string SamplesText(int samples) {
  return samples > 1 ? std::to_string(samples) + " samples" : "off";
}

}  // namespace

Window::~Window() { Close(); }

bool Window::Open(const Options& o) {
  if (window_) return true;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (o.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Error(std::string("video could not start: ") + SDL_GetError());
      return false;
    }
    ownsVideo_ = true;
  }
  // Drivers refuse a window or a context with more samples than they offer: ask for fewer until
  // one opens, ending with none.
  int samples = o.samples > 1 ? o.samples : 0;
  while (!Create(o, samples)) {
    if (samples == 0) {
      Close();
      return false;
    }
    Log::Info("multisampling with " + std::to_string(samples) + " samples unavailable: " + SDL_GetError());
    samples = samples / 2 > 1 ? samples / 2 : 0;
  }
  // Adaptive vsync first, plain vsync next; drivers without either just run free.
  if (o.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!o.vsync) SDL_GL_SetSwapInterval(0);
  vsync_ = SDL_GL_GetSwapInterval() != 0;
  SDL_SetWindowMinimumSize(window_, 320, 180);
  current_ = this;
  RefreshSize();
  Log::Info("video driver: " + VideoDriver() + ", anti-aliasing " + SamplesText(samples_) + " (asked " + SamplesText(o.samples) + ")");
  return true;
}

bool Window::Create(const Options& o, int samples) {
  SetContextAttributes(samples);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (window_) context_ = SDL_GL_CreateContext(window_);
  if (!window_ || !context_) {
    if (samples == 0) Log::Error(std::string(window_ ? "OpenGL 3.3 core context unavailable: " : "window could not open: ") + SDL_GetError());
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  int buffers = 0, got = 0;
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &got);
  samples_ = buffers > 0 && got > 1 ? got : 0;
  return true;
}

void Window::Close() {
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (current_ == this) current_ = nullptr;
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  ownsVideo_ = false;
}

void Window::Swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

void Window::ToggleFullScreen() {
  if (!window_) return;
  SetFullScreen((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0);
}

void Window::SetFullScreen(bool on) {
  if (!window_) return;
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  Screen::SetFullScreenFlag(on);
  Screen::RequestFullScreen(on);
  RefreshSize();
}

void Window::RefreshSize() {
  if (!window_) return;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  Screen::SetSize(w, h);
}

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
