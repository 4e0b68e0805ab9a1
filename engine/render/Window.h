#pragma once
#include <string>

#include <glm/glm.hpp>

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
    // Multisample anti-aliasing samples per pixel asked for; 0 or 1 is off. A driver that offers
    // fewer gets the most it offers (halving down to off).
    int samples = 0;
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
  // Samples per pixel the context really has (0 when multisampling is off or not offered).
  int samples() const { return samples_; }
  void ToggleFullScreen();
  void SetFullScreen(bool on);
  // Reads the drawable size and passes it to Screen (after a resize).
  void RefreshSize();
  // Window coordinates (SDL points) to drawable pixels; they differ on high-density displays.
  glm::vec2 PointsToPixels(glm::vec2 points) const;
  unsigned id() const;
  // The SDL video driver that runs ("x11", "wayland", "offscreen").
  static std::string VideoDriver();
  // The window being drawn to, or nullptr.
  static Window* current() { return current_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool ownsVideo_ = false;
  bool vsync_ = false;
  int samples_ = 0;
  // Creates the window and its context with that many samples; false leaves nothing open.
  bool Create(const Options& options, int samples);
  static inline Window* current_ = nullptr;
};

}  // namespace engine
