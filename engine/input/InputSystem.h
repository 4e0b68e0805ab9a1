#pragma once
#include <SDL2/SDL_events.h>

#include <deque>

#include "engine/core/EngineSystem.h"
#include "engine/input/PointerEvent.h"

namespace engine {

class Window;

// First step of every frame: reads the window's events (keys, mouse, fingers, gamepads, focus,
// resize, quit) and the inputs that scenario commands queued, and fills Input for the frame.
// Queued inputs are split into frames: a "tap" is a press in one frame and a release in the next.
class InputSystem : public EngineSystem {
 public:
  // `window` may be null (headless): then only queued inputs arrive.
  explicit InputSystem(Window* window);
  ~InputSystem() override;

  void Input() override;

  // Scenario inputs, applied at the start of the next frame.
  static void QueueKey(SDL_Scancode code, bool down);
  static void QueuePointer(const PointerEvent& event);
  // What follows waits for one more frame.
  static void QueueFrameBreak();

  // Handles one SDL event (public so tests can feed synthetic events).
  void Handle(const SDL_Event& e);

 private:
  struct Queued {
    enum class Kind { Key, Pointer, Break } kind;
    SDL_Scancode code = SDL_SCANCODE_UNKNOWN;
    bool down = false;
    PointerEvent pointer;
  };
  struct Queue;
  void ApplyQueued();
  void HandleWindowEvent(const SDL_WindowEvent& w);
  void Key(SDL_Scancode code, bool down);
  static std::deque<Queued>& queue();

  Window* window_;
  bool ownsControllers_ = false;
};

}  // namespace engine
