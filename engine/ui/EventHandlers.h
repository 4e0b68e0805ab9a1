#pragma once
#include <glm/glm.hpp>
#include <string>

namespace engine {

class GameObject;

// What a pointer handler learns about the pointer. Positions are window pixels, bottom-left origin.
struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 pressPosition{0.0f};
  glm::vec2 delta{0.0f};
  GameObject* pressed = nullptr;  // the object that took the press
  bool dragging = false;
};

// Components implement these to take pointer events. The event system sends an event to the
// first object, from the one hit upwards, that has a component implementing the interface, and
// there to every such component.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  // A press over the object.
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
// The release of a press that began over the object, wherever it ends.
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  // Called once per release.
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};
// A press and release over the same object, without a drag in between.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  // Called once per click.
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};
// A press that moved past the drag threshold: begin, every move, end.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  // The press began to move; then every move, then the release.
  virtual void OnBeginDrag(const PointerEventData& e) = 0;
  virtual void OnDrag(const PointerEventData& e) = 0;
  virtual void OnEndDrag(const PointerEventData& e) = 0;
};

// A menu key of the keyboard or the gamepad: a direction (arrows, D-pad, stick; (1, 0) right,
// (0, 1) up), Tab (+1, Shift+Tab -1) or Enter / A.
struct NavigationEvent {
  glm::ivec2 direction{0};
  int tab = 0;
  bool submit = false;
};
// A component that takes menu keys before the focus does (a carousel takes Left and Right, a page
// with its own focus or the driving controls take them all) while it is enabled and, when it is
// part of the UI, a press could reach it.
class NavigationHandler {
 public:
  virtual ~NavigationHandler() = default;
  // True when it used the key, which then does not move the focus.
  virtual bool OnNavigate(const NavigationEvent& e) = 0;
};

// A scene controller that takes every button of its screens by the button's fixed name.
class ButtonClickHandler {
 public:
  virtual ~ButtonClickHandler() = default;
  // Called after the button's own listeners, with its object name.
  virtual void OnButtonClick(const std::string& buttonName) = 0;
};

}  // namespace engine
