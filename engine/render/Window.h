#pragma once
#include <string>

#include <glm/glm.hpp>

#include <SDL2/SDL_rect.h>

struct SDL_Window;

namespace engine {

// The game window with its OpenGL 3.3 core context. Resizable; F11 switches to desktop full
// screen and back. A hidden window on SDL's "offscreen" driver serves headless screenshots.
class Window {
 public:
  // How the window opens.
  struct Options {
    std::string title = "Hauler";  // window title
    int width = 1280;  // pixels
    int height = 720;  // pixels
    bool resizable = true;  // the player may resize it
    bool vsync = true;  // swaps wait for the display when the driver allows
    bool hidden = false;  // never shown (headless screenshots)
    // Forces SDL's offscreen video driver (no X server needed).
    bool offscreen = false;
  };

  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // Opens the window and makes its context current; false (with a logged reason) on failure.
  bool Open(const Options& options);
  // Destroys the context and the window; safe when closed.
  void Close();
  bool isOpen() const { return window_ != nullptr; }

  // Shows the frame drawn into the back buffer.
  void Swap();
  // Whether swaps wait for the display (when not, the loop paces itself).
  bool vsyncActive() const { return vsync_; }
  // Full screen (a borderless window over the display on X11, so it works without a window
  // manager) and back to the window's size and place.
  void ToggleFullScreen();
  void SetFullScreen(bool on);
  // Reads the drawable size and passes it to Screen (after a resize).
  void RefreshSize();
  // Window coordinates (SDL points) to drawable pixels; they differ on high-density displays.
  glm::vec2 PointsToPixels(glm::vec2 points) const;
  unsigned id() const;
  // The SDL video driver that runs ("x11", "wayland", "offscreen").
  static std::string VideoDriver();

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool ownsVideo_ = false;
  bool vsync_ = false;
  SDL_Rect windowed_{0, 0, 0, 0};  // where the window was before full screen
};

}  // namespace engine
