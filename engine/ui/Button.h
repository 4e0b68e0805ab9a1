#pragma once
#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

// A button: a click (press and release over it) while interactable runs its listeners and then
// reports the button's object name to its scene controller, the ButtonClickHandler named by
// `handler`, else the nearest one above it, else the first one in the loaded scenes.
class Button;

// Hears every button click of the engine (replays record them).
class ButtonClickObserver {
 public:
  virtual ~ButtonClickObserver() = default;
  // Called before the button's own listeners.
  virtual void OnButtonClicked(Button& button) = 0;
};

// A pressable control: a click runs its listeners, then reports its object name to the scene's controller.
class Button : public Selectable, public PointerClickHandler {
 public:
  void Load(FieldReader& r) override;
  void OnPointerClick(const PointerEventData& e) override;

  // Code-side listeners, run before the name goes to the controller.
  std::vector<std::function<void()>> onClick;
  // Whether the name goes to a controller at all (false for buttons wired only by code).
  bool reportName = true;

  // Runs the click as if pressed (no interactable check; the caller decides).
  void Click();
  ButtonClickHandler* FindController() const;
  // The one observer of every click in this engine; null for none.
  static void SetClickObserver(ButtonClickObserver* observer);

 private:
  Ref<Component> handler_;
};

}  // namespace engine
