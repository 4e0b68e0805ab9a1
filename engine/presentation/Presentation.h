#pragma once
#include <memory>
#include <string>

#include "engine/render/Window.h"

namespace engine {

class AudioSystem;
class EventSystem;
class InputSystem;
class RenderSystem;

// The program's drawing, UI, sound and input half, plugged into the engine's frame in order:
// input, UI events, ... , render (sound bookkeeping with it). Headless runs get no window and no
// sound device; the UI is still laid out and takes scenario input.
class Presentation {
 public:
  // How the run presents itself.
  struct Options {
    bool headless = true;  // no window (screenshots still draw offscreen)
    // Open the sound device (windowed runs only; a screenshot run has no use for one).
    bool audio = true;
    Window::Options window;
    // Multisample anti-aliasing samples per pixel, also for headless screenshots; 0 = off.
    int samples = 0;
    bool samplesOnSoftware = false;  // also when GL is a software rasteriser
  };

  // Needs the Engine. A window that cannot open is logged and leaves the run headless;
  // check windowOpen().
  explicit Presentation(const Options& options);
  ~Presentation();
  Presentation(const Presentation&) = delete;
  Presentation& operator=(const Presentation&) = delete;

  // Whether a window opened (false when headless or after a failure).
  bool windowOpen() const;
  // The window, or null when headless.
  Window* window() { return window_.get(); }
  // Drawing, screenshots and render statistics.
  RenderSystem& render() { return *render_; }
  // The UI's pointer and button events.
  EventSystem& events() { return *events_; }
  // The live engine's presentation, or null (headless tools, tests without one).
  static Presentation* Instance();

  // The scenario commands click, key, pointer and screenshot, and the probe text-visible.
  static void RegisterAutomation();
  // Every component type of render, UI and audio.
  static void RegisterComponents();

 private:
  std::unique_ptr<Window> window_;
  std::unique_ptr<InputSystem> input_;
  std::unique_ptr<EventSystem> events_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<RenderSystem> render_;
};

}  // namespace engine
