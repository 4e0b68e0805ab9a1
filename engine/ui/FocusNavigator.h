#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Selectable;

// Keyboard and gamepad use of the UI on every page: Tab (Shift+Tab back), the arrow keys, the
// gamepad's D-pad and left stick move a visible focus frame between the buttons the pointer could
// press now (interactable, shown, not covered by a popup), nearest in the direction asked;
// Enter, Space or the gamepad's A press the focused one as a click would. The first key only
// shows the frame (on the largest button); using the pointer hides it. A component implementing
// NavigationHandler that is reachable the same way is asked first (a carousel takes Left/Right,
// a page with its own focus or the driving controls take every key).
class FocusNavigator {
 public:
  // A direction the player asked for this frame: (1, 0) right, (0, 1) up.
  static constexpr float kStickThreshold = 0.5f;
  static constexpr double kRepeatDelay = 0.4;  // seconds a held stick waits before repeating
  static constexpr double kRepeatInterval = 0.18;

  FocusNavigator() = default;
  FocusNavigator(const FocusNavigator&) = delete;
  FocusNavigator& operator=(const FocusNavigator&) = delete;
  ~FocusNavigator();

  // Reads this frame's keys and pad and moves, shows or presses (the event system's input step).
  void Update();
  // The focused object while its frame shows, or null.
  GameObject* shownFocus() const { return shown_ ? focused_.get() : nullptr; }

  // Buttons the pointer could press now, in reading order (rows from the top, then left to right).
  static std::vector<Selectable*> Candidates();
  // Whether a press at the element's centre would reach it (not covered, not scaled away).
  static bool Reachable(GameObject* o);
  // Whether nothing drawn above the element, outside it, covers its centre (a popup would).
  static bool Uncovered(GameObject* o);

 private:
  struct Request {
    glm::ivec2 direction{0};
    int tab = 0;  // +1 next, -1 previous
    bool submit = false;
    bool any() const { return direction != glm::ivec2(0) || tab != 0 || submit; }
  };
  Request Read();
  glm::ivec2 StickDirection();
  bool OfferToHandlers(const Request& r);
  void Move(const Request& r, const std::vector<Selectable*>& candidates);
  void ShowFrame();
  void HideFrame();

  Ref<GameObject> focused_;
  Ref<GameObject> frame_;
  bool shown_ = false;
  glm::ivec2 stickHeld_{0};
  double stickNext_ = 0.0;
};

}  // namespace engine
