#pragma once
#include <map>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/FocusNavigator.h"

namespace engine {

class GameObject;
class Button;

// Turns this frame's pointer transitions into UI events: it lays the canvases out, finds the
// topmost hit graphic and sends down, up, click and drag events to the handlers above it. Runs in
// the input step, right after the input system, with or without a window.
class EventSystem : public EngineSystem {
 public:
  // Pixels a pressed pointer must travel before the press becomes a drag. A press that went
  // this far is never a click, whether or not anything takes the drag: a swipe over a button
  // (the level carousel reads the pointer itself) must not press it. As small as the carousel's
  // own dead zone, so no swipe it acts on is a click.
  static constexpr float kDragThreshold = 5.0f;

  void Input() override;
  // Processes one pointer transition (window pixels, top-left origin, as the window reports them).
  void Process(const PointerEvent& e);

  // Presses and releases the active, interactable button (or toggle, or drop-down) with this
  // object name, the topmost one when several match. False with a reason when there is none.
  static bool ClickByName(const std::string& name, std::string& error);
  // Presses and releases the object as a finger at its centre would (down, up, click).
  static void Press(GameObject* o);
  // The keyboard and gamepad focus.
  FocusNavigator& navigator() { return navigator_; }
  // Whether the pointer is over a UI element that takes hits (game code can ignore such presses).
  static bool PointerOverUi(glm::vec2 pixelTopLeft);

  // The first object from `from` upwards with an enabled component implementing T.
  template <class T>
  static GameObject* FindHandler(GameObject* from);

 private:
  struct PointerState {
    Ref<GameObject> press;
    Ref<GameObject> click;
    Ref<GameObject> drag;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 last{0.0f};
    bool down = false;
    bool dragging = false;
    // Travelled beyond the drag threshold since the press.
    bool moved = false;
  };
  void Down(PointerState& s, PointerEventData& d);
  void Move(PointerState& s, PointerEventData& d);
  void Up(PointerState& s, PointerEventData& d);
  std::map<int, PointerState> pointers_;
  FocusNavigator navigator_;
};

}  // namespace engine
