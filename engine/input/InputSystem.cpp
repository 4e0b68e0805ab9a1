/*
 * Runs the input step of a frame: it starts a new frame in Input, passes the window's SDL events
 * through Handle, then applies queued scenario inputs. Real and queued inputs meet in Key and
 * Input::Pointer, so game code reads both the same way. Handle also notes which device the player
 * used and forwards focus, pause and quit to the engine. The queue lives in the engine's state, so
 * inputs can be queued without an InputSystem at hand.
 */
#include "engine/input/InputSystem.h"

#include <SDL2/SDL.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"

namespace engine {

// Scenario inputs waiting for their frame, kept by the live engine.
struct InputSystem::Queue : EngineState {
  std::deque<Queued> items;
};

std::deque<InputSystem::Queued>& InputSystem::queue() { return Engine::Get().State<Queue>().items; }

InputSystem::InputSystem(Window* window) : window_(window) {
  // Controllers are started only when there is a window, and a failure just leaves them off. The
  // flag makes the destructor shut down only what was started here.
  if (window_ && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) ownsControllers_ = true;
}

InputSystem::~InputSystem() {
  // Pads are closed first, while the subsystem their handles belong to is still running.
  Input::gamepads().CloseAll();
  if (ownsControllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void InputSystem::QueueKey(SDL_Scancode code, bool down) { queue().push_back({Queued::Kind::Key, code, down, {}}); }

void InputSystem::QueuePointer(const PointerEvent& e) {
  queue().push_back({Queued::Kind::Pointer, SDL_SCANCODE_UNKNOWN, false, e});
}

// A tap is queued as press, break, release: one frame applies the press and stops at the break,
// the next applies the release.
void InputSystem::QueueFrameBreak() { queue().push_back({Queued::Kind::Break, SDL_SCANCODE_UNKNOWN, false, {}}); }

void InputSystem::Input() {
  // Has to come before any event is fed, or it would wipe this frame's presses. The engine::
  // prefix is needed because plain Input names this method inside the class.
  engine::Input::BeginFrame();
  if (window_ && window_->isOpen()) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    // Full-screen requests only record a wish, carried out here once the events are read. An F11
    // from the queue is applied after this point, so it takes effect in the next frame.
    if (Screen::fullScreenWanted() != Screen::fullScreen()) window_->SetFullScreen(Screen::fullScreenWanted());
  }
  ApplyQueued();
}

void InputSystem::ApplyQueued() {
  auto& q = queue();
  while (!q.empty()) {
    // Copied, because pop_front destroys the element.
    Queued item = q.front();
    q.pop_front();
    // The break is already removed, so the next frame carries on with the item after it.
    if (item.kind == Queued::Kind::Break) break;
    if (item.kind == Queued::Kind::Key) Key(item.code, item.down);
    else {
      // Only a press makes the pointer the leading device; moves and releases don't.
      if (item.pointer.kind == PointerEvent::Kind::Down) engine::Input::MarkUsed(InputDevice::Pointer);
      engine::Input::Pointer(item.pointer);
    }
  }
}

void InputSystem::Key(SDL_Scancode code, bool down) {
  // F11 is the window's own key, from the keyboard or a script alike.
  if (code == SDL_SCANCODE_F11 && down && window_) Screen::RequestFullScreen(!Screen::fullScreenWanted());
  engine::Input::KeyEvent(code, down);
}

void InputSystem::HandleWindowEvent(const SDL_WindowEvent& w) {
  Engine& engine = Engine::Get();
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SendApplicationFocus(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Keys held while focus leaves never report their release.
      engine::Input::keyboard().ReleaseAll();
      engine.SendApplicationFocus(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED: engine.SendApplicationPause(true); break;
    case SDL_WINDOWEVENT_RESTORED: engine.SendApplicationPause(false); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (window_) window_->RefreshSize();
      break;
    default: break;
  }
}

void InputSystem::Handle(const SDL_Event& e) {
  // SDL reports the mouse in window points, which can differ from pixels on high-density displays.
  // Without a window the values pass unchanged.
  auto pixels = [this](float x, float y) { return window_ ? window_->PointsToPixels({x, y}) : glm::vec2(x, y); };
  switch (e.type) {
    case SDL_QUIT: Engine::Get().RequestQuit(); break;
    case SDL_WINDOWEVENT: HandleWindowEvent(e.window); break;
    case SDL_KEYDOWN:
      // Auto-repeat is dropped, so holding F11 toggles only once.
      if (e.key.repeat) break;
      Key(e.key.keysym.scancode, true);
      break;
    case SDL_KEYUP: Key(e.key.keysym.scancode, false); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL can also report touches as mouse events. The finger cases below handle those, so
      // taking both would count one touch twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (e.type == SDL_MOUSEBUTTONDOWN) engine::Input::MarkUsed(InputDevice::Pointer);
      engine::Input::Pointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, 0,
                              pixels(float(e.button.x), float(e.button.y))});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      engine::Input::Pointer({PointerEvent::Kind::Move, 0, pixels(float(e.motion.x), float(e.motion.y))});
      break;
    case SDL_MOUSEWHEEL: engine::Input::Scroll({e.wheel.preciseX, e.wheel.preciseY}); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Fingers arrive normalised to the window; ids from 1 keep them apart from the mouse.
      PointerEvent p;
      p.kind = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up : PointerEvent::Kind::Move;
      // The mask keeps the low 16 bits, giving ids 1..65536; finger 0 becomes 1, while the mouse
      // is 0.
      p.pointerId = 1 + static_cast<int>(e.tfinger.fingerId & 0xffff);
      // A touch at 0.5 across a 1920 pixel wide window lands at 960.
      p.pixel = {e.tfinger.x * Screen::width(), e.tfinger.y * Screen::height()};
      if (p.kind == PointerEvent::Kind::Down) engine::Input::MarkUsed(InputDevice::Pointer);
      engine::Input::Pointer(p);
      break;
    }
    // For an added device SDL sends a device index, but for a removed one an instance id, hence
    // the different parameters of Added and Removed.
    case SDL_CONTROLLERDEVICEADDED: engine::Input::gamepads().Added(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED:
      engine::Input::gamepads().Removed(e.cdevice.which);
      // Losing the last pad hands the lead back to the keyboard, so lastDevice doesn't go on
      // naming a device that is gone.
      if (!engine::Input::gamepads().connected() && engine::Input::lastDevice() == InputDevice::Gamepad)
        engine::Input::MarkUsed(InputDevice::Keyboard);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // Button returns true for presses only, so a release updates the pad without switching
      // device.
      if (engine::Input::gamepads().Button(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN))
        engine::Input::MarkUsed(InputDevice::Gamepad);
      break;
    case SDL_CONTROLLERAXISMOTION:
      // Drift and light touches are stored, but only a movement past the threshold in Axis
      // switches to the gamepad.
      if (engine::Input::gamepads().Axis(e.caxis.which, e.caxis.axis, e.caxis.value))
        engine::Input::MarkUsed(InputDevice::Gamepad);
      break;
    default: break;
  }
}

}  // namespace engine
